#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

// Layout record of one treasure chest.
struct ScriptableTreasure {
    Engine::Vector3 Pos{0.0f};      // placement
    Engine::Vector3 Scale{1.0f};    // scale
    Engine::Vector3 BoundMin{0.0f}; // lower corner of the rectangle it blocks while unopened
    Engine::Vector3 BoundMax{0.0f}; // upper corner
    int32_t DropId = 0;             // row of the drop table it yields
};

} // namespace Quarn
