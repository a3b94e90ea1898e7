#include "game/buildings/TradeBuildScript.h"

namespace Quarn {} // namespace Quarn
