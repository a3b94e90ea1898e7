#pragma once

#include <cstdint>

namespace Quarn {

// What the controller advances each frame.
enum class QuarnGameStatus : uint8_t {
    NONE = 0,                    // constructed, or the frame-loop host has just started
    LOADING = 1,                 // a world is being built
    READY = 2,                   // never entered
    START = 3,                   // the running game
    BOAT = 4,                    // the player jumps onto a boat
    BOAT_RUN = 5,                // the boat drives off
    FOCUS_TO_BUILD = 6,          // camera travels to a newly unlocked building
    FOCUS_TO_BUILD_COMPLETE = 7, // camera holds at the building
    FOCUS_TO_PLAYER = 8,         // camera travels back to the player
    FOCUS_TO_POINT = 9,          // camera travels to a given point
    WIN = 10,                    // never entered
    FAIL = 11,                   // never entered
};

// The game mode; there is only one.
enum class QuarnGameMode : int32_t {
    PVE = 0, // single player
};

} // namespace Quarn
