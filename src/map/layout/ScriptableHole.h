#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

// Layout record of one hole.
struct ScriptableHole {
    Engine::Vector3 Pos{0.0f};   // position of the hole's scene object
    Engine::Vector3 Scale{1.0f}; // its scale
    int32_t ConfigId = 0;        // row of the hole table (its Res names the template)
};

} // namespace Quarn
