#pragma once

namespace Game {

// Rows of the "Sound" table that game code plays.
struct SoundId {
    static constexpr int DIG = 1;            // a shovel stroke landing
    static constexpr int DROP_LAND = 2;      // a drop touching the ground
    static constexpr int PICKUP_GOLD = 3;    // gold reaching the digger
    static constexpr int PICKUP_SAND = 4;    // sand reaching the digger
    static constexpr int HOLE_COMPLETE = 5;  // a hole dug out
    static constexpr int PAY = 6;            // one tick of paying into a platform or building
    static constexpr int UNLOCK = 7;         // a platform opened
    static constexpr int BUILD_COMPLETE = 8; // a building finished
    static constexpr int LEVEL_UP = 9;       // the player's level rose
    static constexpr int TREASURE = 10;      // a treasure chest opened
    static constexpr int BOAT_HORN = 11;     // a boat casting off
    static constexpr int BOAT_RIDE = 12;     // water at the hull while riding (loops)
    static constexpr int POWER_UP = 13;      // a power-up picked up
    static constexpr int TRADE = 14;         // a trade post exchanging sand for gold
    static constexpr int UNLOAD = 15;        // a worker tipping its bag into a storage
    static constexpr int WIN = 16;           // both worlds bought out: the fanfare of the win form
    static constexpr int COIN = 17;          // a coin thrown by a trade post landing at the digger
};

// Rows of the "UISound" table.
struct UISoundId {
    static constexpr int CLICK = 1;   // any button
    static constexpr int OPEN = 2;    // a form opening
    static constexpr int CLOSE = 3;   // a form closing
    static constexpr int UPGRADE = 4; // an upgrade bought
};

} // namespace Game
