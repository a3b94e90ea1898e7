#include "game/buildings/StorageScript.h"

namespace Quarn {} // namespace Quarn
