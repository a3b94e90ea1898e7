#pragma once

#include "engine/core/Math.h"

namespace Quarn {

// An axis-aligned box of a layout, by its two corners. The game uses x and z only.
struct ScriptableBoundInfo {
    Engine::Vector3 Min{0.0f}; // lower corner
    Engine::Vector3 Max{0.0f}; // upper corner
};

} // namespace Quarn
