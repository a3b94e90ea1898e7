#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Framework {
class DataTableComponent;
}

namespace Game {

// The data-table rows of the generated worlds (world, platform and building prices, holes and
// chests), made from the world's number like their layouts. Prices and drops grow with the
// number so that each world asks for about the same playing time as the one before, with a
// player who has grown stronger on the way.
class GeneratedRows {
public:
    // Buildings of a generated world, one Build row each.
    enum class Building : int32_t {
        TRADE = 1,
        BRIDGE,
        WHARF,
        EXIT_PIER,
        ENTER_PIER,
        STORAGE,
        UPGRADE,
        GENERATOR,
        SECOND_STORAGE,
    };
    // Holes of a generated world, one Hole row each.
    enum class Hole : int32_t {
        SMALL_SAND = 1,
        BIG_SAND,
        SMALL_GOLD,
        BIG_GOLD,
        SAND_REWARD,
        GOLD_REWARD,
    };
    // Chests of a generated world, one Drop row each.
    enum class Chest : int32_t { BIG = 1, RICH };

    // Platform price rows per world: the first ones ask for sand, the rest gold.
    static constexpr int32_t PLATFORM_ROWS = 60;
    // The shared row of free platforms (the start area and the islet's landing).
    static constexpr int32_t FREE_PLATFORM_ROW = 99;

    // The price row of the `paidOrder`-th paid platform (1, 2, ...) of `world`; orders past the
    // last row share the last row.
    static int32_t PlatformRow(int32_t world, int32_t paidOrder);
    static int32_t BuildRow(int32_t world, Building building);
    static int32_t HoleRow(int32_t world, Hole hole);
    static int32_t DropRow(int32_t world, Chest chest);

    // The rows of table `table` ("World", "Platform", "Build", "Hole" or "Drop") for every
    // generated world, in the tables' text form; empty for any other table.
    static std::string TableText(std::string_view table);
    // Adds the rows to the loaded tables. False, with `error`, when a table is missing or
    // refuses them (an id already taken).
    static bool AddTo(Framework::DataTableComponent& tables, std::string& error);
};

} // namespace Game
