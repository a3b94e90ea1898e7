#include "game/buildings/BoatScript.h"

namespace Quarn {} // namespace Quarn
