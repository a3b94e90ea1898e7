#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace Quarn {

// Asks a special walking surface (a bridge deck, a wharf) whether it holds a point; on yes it
// may set the point's y to the surface height.
using TerrainCalc = std::function<bool(Engine::Vector3& point)>;

} // namespace Quarn
