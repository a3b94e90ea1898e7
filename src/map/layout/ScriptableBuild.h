#pragma once

#include "engine/core/Math.h"
#include "map/layout/BuildType.h"
#include "map/layout/ScriptableBoundInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {

// Layout record of one building.
struct ScriptableBuild {
    Engine::Vector3 Pos{0.0f};                 // position of the scene object
    Engine::Vector3 Scale{1.0f};               // its scale
    float RotationY = 0.0f;                    // yaw in degrees
    BuildType Type = BuildType::TRADE;         // behaviour
    int32_t Other = 0;                         // authored extra value, unread by the game
    int32_t ConfigId = 0;                      // row of the building table
    std::string Template;                      // scene pool it is taken from
    Engine::Vector3 CostItemPos{0.0f};         // price label position while unpaid
    Engine::Vector3 CostItemRotation{0.0f};    // price label rotation
    Engine::Vector3 LevelItemPos{0.0f};        // level label position while locked
    Engine::Vector3 LevelItemRotation{0.0f};   // level label rotation
    std::vector<ScriptableBoundInfo> Base;     // foundation: blocks while unfinished on open ground
    std::vector<ScriptableBoundInfo> Final;    // blocked by the finished building
    std::vector<ScriptableBoundInfo> Walkable; // becomes ground when finished
    std::vector<ScriptableBoundInfo> Terrain;  // raised walking surfaces when finished
};

} // namespace Quarn
