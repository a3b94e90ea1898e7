#include "game/buildings/SandAutoGeneratorScript.h"

namespace Quarn {} // namespace Quarn
