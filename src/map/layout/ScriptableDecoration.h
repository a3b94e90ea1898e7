#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Quarn {

// Layout record of one decoration (tree, bush, rock...).
struct ScriptableDecoration {
    Engine::Vector3 Pos{0.0f};      // placement of its scene object
    Engine::Vector3 Scale{1.0f};    // its scale
    Engine::Vector3 BoundMin{0.0f}; // lower corner of the rectangle it blocks
    Engine::Vector3 BoundMax{0.0f}; // upper corner of the rectangle it blocks
    std::string Template;           // scene pool it is taken from
};

} // namespace Quarn
