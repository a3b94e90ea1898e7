#include "data/worlds/GeneratedRows.h"

#include "data/lookups/ItemId.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRDrop.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/worlds/WorldRange.h"
#include "framework/datatable/DataTableComponent.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <vector>

namespace Game {

namespace {

// Prices and drops grow by GROWTH a world for the first GEOMETRIC_WORLDS generated worlds, then
// by a quarter of that level a world, so that the last world's prices still fit an int.
constexpr double GROWTH = 1.3;
constexpr int32_t GEOMETRIC_WORLDS = 10;
constexpr double LINEAR_STEP = 0.25;
// Holes are a tenth harder than world 2's; their drops grow with the prices, their hardness not,
// so a digger earns in step with the prices.
constexpr double HARDNESS = 1.1;
// Holes give more experience each world, so the player's level keeps rising.
constexpr double EXP_STEP = 0.3;
// The first SAND_PLATFORM_ROWS paid platforms of a world ask for sand, the rest for gold. Sand
// platforms rise 2 % a platform, gold ones 5 %.
constexpr int32_t SAND_PLATFORM_ROWS = 24;
constexpr double SAND_PLATFORM_STEP = 1.02;
constexpr double GOLD_PLATFORM_STEP = 1.05;
constexpr int32_t SAND_PLATFORM_BASE = 150;
constexpr int32_t GOLD_PLATFORM_BASE = 35;
// The sand platforms also carry what the earning buildings asked in sand before they asked for
// gold, so that a world still asks for as much sand and takes as long.
constexpr double SAND_PLATFORM_CARRY = 1.677;
// From world 6 on the player has had every upgrade since the world before and its gold has
// little else to buy: only the first GOLD_RICH_SAND_PLATFORMS paid platforms ask for sand, carrying
// the sand of the main island's last ones, which ask for gold; the gold platforms cost four times
// the rule's and the earning buildings twice.
constexpr int32_t GOLD_RICH_WORLD = 6;
constexpr int32_t GOLD_RICH_SAND_PLATFORMS = 20;
constexpr double GOLD_RICH_PLATFORM_CARRY = 4.0;
constexpr double GOLD_RICH_EARNER_CARRY = 2.0;
// A world's first UNCARRIED_PLATFORMS sand platforms are bought while its storages are still
// filling and sand comes slowly: they keep the rule's price, and the platforms after them carry
// the sand of the ones that ask for gold.
constexpr int32_t UNCARRIED_PLATFORMS = 6;
// Every generated price is this many times its base: set by watching the bot, which took 16 to
// 19 minutes a world at the bases alone and should take 20 to 35 (1.45 until the bot left a
// storage as soon as it had handed its sand over, when worlds 6, 8 and 9 fell to 19.3-19.8).
constexpr double PRICE = 1.53;
// The trade post of every generated world: sand given, gold received.
constexpr int32_t TRADE_SAND = 6;
constexpr int32_t TRADE_GOLD = 1;
constexpr double SAND_A_GOLD = static_cast<double>(TRADE_SAND) / TRADE_GOLD;
// World 4 is the first a player enters with the upgrades of world 3 bought, the biggest rise in
// strength between two worlds: its prices are a quarter above the rule's, or it goes by in 16 to
// 19 minutes while its neighbours take 22 to 28.
constexpr int32_t STRONGER_WORLD = 4;
constexpr double STRONGER_WORLD_PRICE = 1.25;
// A player's sand comes half from digging, which grows with the drops, and half from storages and
// the generator, whose bags, capacities and rates come from the upgrades: those are all bought by
// world 5, and the workers' bags fill up by world 8. From LATE_WORLD on the prices grow by
// LATE_GROWTH a world, as that income does, not by GROWTH (until the drops' growth turns linear).
constexpr int32_t LATE_WORLD = 9;
constexpr double LATE_GROWTH = 1.15;

int32_t Step(int32_t world) {
    return world - WorldRange::AUTHORED_WORLDS;
}

// How much richer world `world` is than world 2.
double Scale(int32_t world) {
    const int32_t step = Step(world);
    const int32_t geometric = std::min(step, GEOMETRIC_WORLDS);
    const int32_t linear = std::max(0, step - GEOMETRIC_WORLDS);
    return std::pow(GROWTH, geometric) * (1.0 + LINEAR_STEP * linear);
}

// The prices' scale: the drops', the stronger world's rise, and from LATE_WORLD on the slower
// growth of a player whose buildings no longer earn more.
double PriceScale(int32_t world) {
    const int32_t lastGeometric = WorldRange::AUTHORED_WORLDS + GEOMETRIC_WORLDS;
    const int32_t lateWorlds = std::max(0, std::min(world, lastGeometric) - LATE_WORLD + 1);
    return Scale(world) * (world == STRONGER_WORLD ? STRONGER_WORLD_PRICE : 1.0) *
           std::pow(LATE_GROWTH / GROWTH, lateWorlds);
}

int32_t Scaled(double base, double scale) {
    return static_cast<int32_t>(std::max(1.0, std::round(base * scale)));
}

// How many of the paid platforms of `world` ask for sand.
int32_t SandPlatformRows(int32_t world) {
    return world >= GOLD_RICH_WORLD ? GOLD_RICH_SAND_PLATFORMS : SAND_PLATFORM_ROWS;
}

// What `rows` sand platforms rising SAND_PLATFORM_STEP ask for together, in first platforms.
double SandPlatformSum(int32_t rows) {
    return (std::pow(SAND_PLATFORM_STEP, rows) - 1.0) / (SAND_PLATFORM_STEP - 1.0);
}

// The `order`-th paid sand platform's price of `world` at world 2's level: however many a world
// has, together they ask for what SAND_PLATFORM_ROWS would, the sand of the missing ones carried by
// those after the first UNCARRIED_PLATFORMS.
double SandPlatformPrice(int32_t world, int32_t order) {
    const double uncarried = SandPlatformSum(UNCARRIED_PLATFORMS);
    const double carry = order <= UNCARRIED_PLATFORMS
                             ? 1.0
                             : (SandPlatformSum(SAND_PLATFORM_ROWS) - uncarried) /
                                   (SandPlatformSum(SandPlatformRows(world)) - uncarried);
    return SAND_PLATFORM_BASE * std::pow(SAND_PLATFORM_STEP, order - 1) * SAND_PLATFORM_CARRY * carry;
}

// The same for the gold platforms after them.
double GoldPlatformPrice(int32_t world, int32_t order) {
    const double carry = world >= GOLD_RICH_WORLD ? GOLD_RICH_PLATFORM_CARRY : 1.0;
    return GOLD_PLATFORM_BASE * std::pow(GOLD_PLATFORM_STEP, order - 1 - SandPlatformRows(world)) * carry;
}

// How a building's listed price reads.
enum class Priced {
    LISTED,      // as it stands, in its item
    EARNER,      // in sand; it asks for the gold that sand is worth at the trade post
    AS_PLATFORM, // the order of the paid sand platform whose price it asks
};

struct BuildRow {
    GeneratedRows::Building building;
    const char* name;
    int32_t item;
    int32_t price; // at world 2's level, read as `priced` says
    Priced priced;
};

// The buildings that earn ask for gold, which a player brings from the worlds before (from world
// 5 on, with every upgrade bought, it has nothing else to buy), so a new world starts with them
// and not with ten minutes of saving sand for them. The bridge and the wharf ask for sand, as
// much as a platform halfway out: they are bought among the platforms, not saved for at the end.
constexpr BuildRow BUILDS[] = {
    {GeneratedRows::Building::TRADE, "Trade post", ItemId::GOLD, 250, Priced::EARNER},
    {GeneratedRows::Building::BRIDGE, "Bridge", ItemId::SAND, 12, Priced::AS_PLATFORM},
    {GeneratedRows::Building::WHARF, "Wharf", ItemId::SAND, 15, Priced::AS_PLATFORM},
    {GeneratedRows::Building::EXIT_PIER, "Boat pier to the next world", ItemId::GOLD, 300, Priced::LISTED},
    {GeneratedRows::Building::ENTER_PIER, "Boat pier back to world 1", ItemId::GOLD, 0, Priced::LISTED},
    {GeneratedRows::Building::STORAGE, "Storage", ItemId::GOLD, 450, Priced::EARNER},
    {GeneratedRows::Building::UPGRADE, "Upgrade shop", ItemId::GOLD, 300, Priced::EARNER},
    {GeneratedRows::Building::GENERATOR, "Sand generator", ItemId::GOLD, 550, Priced::EARNER},
    {GeneratedRows::Building::SECOND_STORAGE, "Storage on the islet", ItemId::GOLD, 700, Priced::EARNER},
};

// The price of a building of `world` at world 2's level, in its item.
double BuildPrice(int32_t world, const BuildRow& row) {
    switch (row.priced) {
    case Priced::EARNER:
        return row.price / SAND_A_GOLD * (world >= GOLD_RICH_WORLD ? GOLD_RICH_EARNER_CARRY : 1.0);
    case Priced::AS_PLATFORM:
        return SandPlatformPrice(world, row.price);
    case Priced::LISTED:
        break;
    }
    return row.price;
}

struct HoleRow {
    GeneratedRows::Hole hole;
    const char* name;
    const char* res;
    int32_t hp, exp, reborn;
    int32_t dropGold, dropSand;         // thrown over the dig
    int32_t completeGold, completeSand; // thrown when dug out
    int32_t firstGold;                  // the first time only
};

constexpr HoleRow HOLES[] = {
    {GeneratedRows::Hole::SMALL_SAND, "Small sand hole", "HoleSmall", 12, 8, 20, 0, 14, 3, 8, 0},
    {GeneratedRows::Hole::BIG_SAND, "Big sand hole", "HoleBig", 30, 18, 40, 0, 32, 8, 20, 0},
    {GeneratedRows::Hole::SMALL_GOLD, "Small gold hole", "HoleSmall2", 16, 12, 30, 6, 8, 8, 8, 0},
    {GeneratedRows::Hole::BIG_GOLD, "Big gold hole", "HoleBig2", 40, 30, 60, 16, 20, 20, 24, 0},
    {GeneratedRows::Hole::SAND_REWARD, "Big sand hole with a gold reward", "HoleBig", 30, 18, 40, 0, 32, 8,
     20, 200},
    {GeneratedRows::Hole::GOLD_REWARD, "Big gold hole with a gold reward", "HoleBig2", 40, 30, 60, 16, 20, 20,
     24, 400},
};

// A drop list of the non-zero counts, gold first.
DropList Drops(int32_t gold, int32_t sand, double scale) {
    DropList out;
    for (const ItemDrop drop : {ItemDrop{ItemId::GOLD, gold}, ItemDrop{ItemId::SAND, sand}}) {
        if (drop.count > 0) {
            out.push_back(ItemDrop{drop.itemId, Scaled(drop.count, scale)});
        }
    }
    return out;
}

// Each table's rows go to an `out` that takes the row's id, a maker of its name (the text
// tables' comment column, made only where text is wanted) and its fields in file order.

template <class Out> void WorldRows(Out& out) {
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        // The three floors in an order that never gives two neighbouring worlds the same one;
        // world 3 starts with the one no authored world uses.
        static constexpr int32_t FLOORS[] = {3, 2, 1, 3, 1, 2};
        const int32_t floor = FLOORS[(w - WorldRange::FIRST_GENERATED_WORLD) % 6];
        out.Add(
            w, [w] { return fmt::format("World {}", w); }, floor, std::vector<int>{TRADE_SAND, TRADE_GOLD});
    }
}

template <class Out> void PlatformRows(Out& out) {
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = PriceScale(w);
        for (int32_t k = 1; k <= GeneratedRows::PLATFORM_ROWS; ++k) {
            const bool sand = k <= SandPlatformRows(w);
            const double price = sand ? SandPlatformPrice(w, k) : GoldPlatformPrice(w, k);
            out.Add(
                GeneratedRows::PlatformRow(w, k), [w, k] { return fmt::format("World {} price {}", w, k); },
                sand ? ItemId::SAND : ItemId::GOLD, Scaled(price * PRICE, scale));
        }
    }
}

template <class Out> void BuildRows(Out& out) {
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = PriceScale(w);
        for (const BuildRow& row : BUILDS) {
            const int32_t price = row.price > 0 ? Scaled(BuildPrice(w, row) * PRICE, scale) : 0;
            // No level gate: a player this far has passed every gate of the first worlds.
            out.Add(
                GeneratedRows::BuildRow(w, row.building),
                [&row, w] { return fmt::format("{}, world {}", row.name, w); }, row.item, price, 1);
        }
    }
}

template <class Out> void HoleRows(Out& out) {
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = Scale(w);
        const double hard = HARDNESS;
        const double exp = 1.0 + EXP_STEP * Step(w);
        for (const HoleRow& row : HOLES) {
            out.Add(
                GeneratedRows::HoleRow(w, row.hole),
                [&row, w] { return fmt::format("{}, world {}", row.name, w); }, std::string(row.res),
                Scaled(row.hp, hard), Scaled(row.exp, exp), row.reborn,
                Drops(row.dropGold, row.dropSand, scale), Drops(row.completeGold, row.completeSand, scale),
                Drops(row.firstGold, 0, scale));
        }
    }
}

template <class Out> void DropRows(Out& out) {
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = Scale(w);
        out.Add(
            GeneratedRows::DropRow(w, GeneratedRows::Chest::BIG),
            [w] { return fmt::format("Big chest, world {}", w); }, Drops(400, 300, scale));
        out.Add(
            GeneratedRows::DropRow(w, GeneratedRows::Chest::RICH),
            [w] { return fmt::format("Rich chest, world {}", w); }, Drops(800, 600, scale));
    }
}

// The rows as the text tables write them: TAB-separated, the id in column 1, the name in 2.
class TextOut {
public:
    template <class Name, class... Fields> void Add(int32_t id, const Name& name, const Fields&... fields) {
        fmt::format_to(std::back_inserter(text), "\t{}\t{}", id, name());
        ((text += '\t', Cell(fields)), ...);
        text += '\n';
    }

    std::string text;

private:
    void Cell(int value) { fmt::format_to(std::back_inserter(text), "{}", value); }
    void Cell(const std::string& value) { text += value; }
    void Cell(const std::vector<int>& values) {
        fmt::format_to(std::back_inserter(text), "{}", fmt::join(values, ","));
    }
    void Cell(const DropList& drops) {
        for (size_t i = 0; i < drops.size(); ++i) {
            fmt::format_to(std::back_inserter(text), "{}{},{}", i == 0 ? "" : "|", drops[i].itemId,
                           drops[i].count);
        }
    }
};

// The rows made as the tables hold them, without a round trip through text.
template <class Row> class RowsOut {
public:
    template <class Name, class... Fields> void Add(int32_t id, const Name&, Fields&&... fields) {
        rows.push_back(Row::Make(id, std::forward<Fields>(fields)...));
    }

    std::vector<std::unique_ptr<Row>> rows;
};

template <class Row, class Make>
bool Add(Framework::DataTableComponent& tables, std::string_view name, Make make, std::string& error) {
    Framework::DataTable<Row>* table = tables.GetDataTable<Row>();
    if (!table) {
        error = fmt::format("the {} table is not loaded", name);
        return false;
    }
    std::string why;
    RowsOut<Row> out;
    try {
        make(out);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty() || !table->AddRows(std::move(out.rows), &why)) {
        error = fmt::format("the generated rows of the {} table were refused: {}", name, why);
        return false;
    }
    return true;
}

} // namespace

int32_t GeneratedRows::PlatformRow(int32_t world, int32_t paidOrder) {
    return world * 1000 + std::clamp(paidOrder, 1, PLATFORM_ROWS);
}

int32_t GeneratedRows::BuildRow(int32_t world, Building building) {
    return world * 100 + static_cast<int32_t>(building);
}

int32_t GeneratedRows::HoleRow(int32_t world, Hole hole) {
    return world * 100 + static_cast<int32_t>(hole);
}

int32_t GeneratedRows::DropRow(int32_t world, Chest chest) {
    return world * 100 + static_cast<int32_t>(chest);
}

std::string GeneratedRows::TableText(std::string_view table) {
    TextOut out;
    if (table == "World") {
        WorldRows(out);
    } else if (table == "Platform") {
        PlatformRows(out);
    } else if (table == "Build") {
        BuildRows(out);
    } else if (table == "Hole") {
        HoleRows(out);
    } else if (table == "Drop") {
        DropRows(out);
    }
    return std::move(out.text);
}

bool GeneratedRows::AddTo(Framework::DataTableComponent& tables, std::string& error) {
    return Add<DRWorld>(
               tables, "World", [](auto& out) { WorldRows(out); }, error) &&
           Add<DRPlatform>(
               tables, "Platform", [](auto& out) { PlatformRows(out); }, error) &&
           Add<DRBuild>(
               tables, "Build", [](auto& out) { BuildRows(out); }, error) &&
           Add<DRHole>(
               tables, "Hole", [](auto& out) { HoleRows(out); }, error) &&
           Add<DRDrop>(
               tables, "Drop", [](auto& out) { DropRows(out); }, error);
}

} // namespace Game
