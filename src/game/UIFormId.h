#pragma once

#include <cstdint>

namespace Game {

// Form numbers: each is the id of a row of the "UIForm" data table.
enum class UIFormId : uint8_t {
    StartForm = 1,   // top bar and joystick, opened by the main procedure
    AlertForm = 2,   // the boat question
    Upgrade = 3,     // the upgrade shop
    TreasureGot = 4, // a treasure found
    Settings = 5,    // music and sound settings, from the gear on the start form
    Hints = 6,       // the first-time hints over the game, opened with the joystick
    Away = 7,        // what the storages gathered while the game was closed
    WinForm = 102,   // both worlds bought out: opened once by the finish, then from the settings
};

} // namespace Game
