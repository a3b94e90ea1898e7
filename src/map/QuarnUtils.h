#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

// Which platform a position belongs to: lattice column, lattice row and platform index.
struct PlatformIndex {
    int32_t X = 0;     // column on the 5-unit lattice
    int32_t Z = 0;     // row on the 5-unit lattice
    int32_t Index = 0; // X + Z * 10000
};

// Small helpers of the world map.
class QuarnUtils {
public:
    // Row multiplier of a platform index; columns must stay within +-5000.
    static constexpr int32_t INDEX_ROW = 10000;

    // The platform a platform tile at `pos` is: its lattice point, nearest (halves to even).
    static PlatformIndex GetPlatformIndex(const Engine::Vector3& pos);
    // The platform an object (building, hole, decoration, treasure) at `pos` stands on:
    // the cell whose square reaches from the lattice point 2.45 back to 2.55 forward.
    static PlatformIndex GetBuildIndex(const Engine::Vector3& pos);
    // The index of the platform at column `x`, row `z`.
    static int32_t MakeIndex(int32_t x, int32_t z) { return x + z * INDEX_ROW; }
    // The unit direction a boat leaves its pier in: the pier's yaw `yawDegrees` rounded to a
    // quarter turn, plus `direction` quarter turns; 0 quarter turns is +z, 1 is +x, 2 is -z,
    // 3 is -x (turning clockwise seen from above, as a yaw does).
    static Engine::Vector3 BoatDriveDirection(float yawDegrees, int32_t direction);
};

} // namespace Quarn
