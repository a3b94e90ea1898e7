#pragma once

#include "engine/core/Math.h"
#include "map/layout/ScriptableBuild.h"
#include "map/layout/ScriptableDecoration.h"
#include "map/layout/ScriptableHole.h"
#include "map/layout/ScriptablePlatform.h"
#include "map/layout/ScriptableTreasure.h"

#include <vector>

namespace Quarn {

// The layout of one numbered world. Read once at start-up and never changed by the game;
// list order matters, map records and scripts are created in it.
struct ScriptableWorld {
    Engine::Vector3 PlayerPos{0.0f};               // where the player starts
    std::vector<ScriptablePlatform> Platforms;     // every platform
    std::vector<ScriptableHole> Holes;             // every hole
    std::vector<ScriptableBuild> Builds;           // every building
    std::vector<ScriptableDecoration> Decorations; // every decoration
    std::vector<ScriptableTreasure> Treasures;     // every treasure
    Engine::Vector3 BoundMin{0.0f};                // lower corner of everything walkable
    Engine::Vector3 BoundMax{0.0f};                // upper corner of everything walkable

    // Recomputes BoundMin and BoundMax from the platform squares and the building boxes
    // (Base, Final and Walkable; never Terrain). The shipped layouts store the result.
    void OnReadComplete();
};

} // namespace Quarn
