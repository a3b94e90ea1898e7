#pragma once

namespace Game {

// The items of the game. Every id from 10 to 99 is a treasure.
struct ItemId {
    static constexpr int GOLD = 1;            // gold, the currency of upgrades and most prices
    static constexpr int SAND = 2;            // sand, carried by characters and stored
    static constexpr int TREASURE_CUP = 10;   // treasure: the cup
    static constexpr int TREASURE_CROWN = 11; // treasure: the crown
    static constexpr int GOLD_SHOVEL = 101;   // gold shovel power-up
    static constexpr int SILVER_SHOVEL = 102; // silver shovel power-up
    static constexpr int COIN_BAG = 103;      // coin bag power-up
    static constexpr int TREASURE_FIRST = 10; // lowest treasure id
    static constexpr int TREASURE_LAST = 99;  // highest treasure id

    // True for the ids that count as treasures.
    static constexpr bool IsTreasure(int id) { return id >= TREASURE_FIRST && id <= TREASURE_LAST; }
};

} // namespace Game
