#pragma once

#include "engine/core/Math.h"
#include "map/TerrainCalc.h"
#include "map/layout/ScriptableBoundInfo.h"

#include <vector>

namespace Quarn {

// What the map model needs of a building's scene view; the building view component of the
// game implements it.
class IBuildView {
public:
    virtual ~IBuildView() = default;
    // The point that decides which ground the building stands on: its locate-platform
    // object when set, else its foundation object.
    virtual Engine::Vector3 GetAnchorPosition() const = 0;
    // Hands the view's build-terrain component the building's raised surfaces and returns
    // that component's walk query; an empty callable when the view has no terrain.
    virtual TerrainCalc BindTerrain(const std::vector<ScriptableBoundInfo>& terrain) = 0;
};

} // namespace Quarn
