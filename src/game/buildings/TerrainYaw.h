#pragma once

#include <cmath>

namespace Quarn {

// Comparing a building's yaw with the right angles its terrain cares about.
struct TerrainYaw {
    // How far a yaw may stray: the yaw is read back from the object's rotation, and the round
    // trip through a quaternion leaves a few thousandths of a degree on a right angle.
    static constexpr float TOLERANCE = 0.01f;
    // True when `yaw` (0 to 360) is `degrees`.
    static bool Is(float yaw, float degrees) { return std::abs(yaw - degrees) < TOLERANCE; }
};

} // namespace Quarn
