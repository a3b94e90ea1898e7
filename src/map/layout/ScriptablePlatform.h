#pragma once

#include "engine/core/Math.h"
#include "map/layout/RoadType.h"

#include <cstdint>

namespace Quarn {

// Layout record of one platform.
struct ScriptablePlatform {
    Engine::Vector3 Pos{0.0f};                        // centre of the tile, x and z on the 5-unit lattice
    int32_t ConfigId = 0;                             // row of the platform table: price item and amount
    Quarn::RoadType RoadType = Quarn::RoadType::NONE; // which tile is drawn and how it is turned
};

} // namespace Quarn
