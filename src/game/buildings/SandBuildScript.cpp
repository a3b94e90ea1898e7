#include "game/buildings/SandBuildScript.h"

namespace Quarn {} // namespace Quarn
