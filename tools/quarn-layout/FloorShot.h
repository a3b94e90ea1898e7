#pragma once

#include "map/layout/ScriptableWorld.h"

#include <map>
#include <string>

namespace QuarnLayout {

// Renders the floor of a layout off screen with the shipped tile meshes and floor material
// `materialId`, from a tilted top-down view, and writes `out`. With `allPlatforms` every
// tile is drawn, else only the free ones (`prices`: platform row -> price), as at the start.
int FloorShot(const Quarn::ScriptableWorld& world, const std::map<int, int>& prices, int materialId,
              bool allPlatforms, const std::string& out);

} // namespace QuarnLayout
