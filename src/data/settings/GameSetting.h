#pragma once

#include <cstdint>

namespace Game {

// Fixed numbers of the world geometry and of boat and camera travel.
struct GameSetting {
    static constexpr int32_t PLATFORM_SIZE = 5;         // pitch of the platform lattice, world units
    static constexpr float PLATFORM_BORDER_SIZE = 6.5f; // width of a platform's walkable square
    static constexpr float BOAT_SPEED = 3.0f;           // boat travel, units per second
    static constexpr float CAMERA_SPEED = 8.0f;         // lowest camera focus travel, units per second
};

} // namespace Game
