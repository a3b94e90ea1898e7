#pragma once

#include "map/layout/RoadType.h"

#include <cstdint>

namespace Quarn {

// Helpers between layout records and floor drawing.
class MapUtils {
public:
    // Which floor tile to draw for a platform and how to turn it.
    struct FloorData {
        int32_t Index = 1;   // floor renderer, 0 to 7
        int32_t RotateY = 0; // turn about the vertical axis, degrees
        int32_t ScaleX = 1;  // x scale of the tile
    };

    // The tile of a road pattern; a value outside 0 to 15 gives tile 1 unturned.
    static FloorData GetPlatform(RoadType roadType);
};

} // namespace Quarn
