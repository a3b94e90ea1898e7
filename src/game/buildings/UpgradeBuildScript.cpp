#include "game/buildings/UpgradeBuildScript.h"

namespace Quarn {} // namespace Quarn
