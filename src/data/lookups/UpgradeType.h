#pragma once

namespace Game {

// What an upgrade raises; the row of the type at the current level gives the value.
struct UpgradeType {
    static constexpr int ATK = 1;                    // the player's dig power
    static constexpr int SUCK_DISTANCE = 2;          // the player's pickup radius
    static constexpr int NPC_MOVE_SPEED = 3;         // a worker's speed, units per second
    static constexpr int NPC_ATK = 4;                // a worker's dig power
    static constexpr int NPC_BAG_CAPACITY = 5;       // a worker's bag, rounded half to even
    static constexpr int NPC_HOUSE_CAPACITY = 6;     // a storage's sand capacity, truncated
    static constexpr int NPC_COUNT = 7;              // workers a storage employs, rounded down
    static constexpr int AUTO_GENERATE_SPEED = 8;    // the sand generator's rate, unrounded
    static constexpr int AUTO_GENERATE_CAPACITY = 9; // the sand generator's capacity, rounded half to even
    static constexpr int FIRST = 1;                  // lowest type
    static constexpr int LAST = 9;                   // highest type
};

} // namespace Game
