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

#include <algorithm>
#include <cmath>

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
// Sand platforms rise 4 % a platform, gold ones 5 %.
constexpr double SAND_PLATFORM_STEP = 1.04;
constexpr double GOLD_PLATFORM_STEP = 1.05;
constexpr int32_t SAND_PLATFORM_BASE = 150;
constexpr int32_t GOLD_PLATFORM_BASE = 35;
// The sand platforms also carry what the earning buildings asked in sand before they asked for
// gold, so that a world still asks for as much sand and takes as long.
constexpr double SAND_PLATFORM_CARRY = 1.585;
// From world 6 on the player has had every upgrade since the world before and its gold has
// little else to buy: the gold platforms cost twice the rule's there.
constexpr int32_t GOLD_RICH_WORLD = 6;
constexpr double GOLD_RICH_PLATFORM_CARRY = 2.0;
// Every generated price is this many times its base: set by watching the bot, which took 16 to
// 19 minutes a world at the bases alone and should take 20 to 35.
constexpr double PRICE = 1.45;
// The trade post of every generated world: sand given, gold received.
constexpr int32_t TRADE_SAND = 6;
constexpr int32_t TRADE_GOLD = 1;
constexpr double SAND_A_GOLD = static_cast<double>(TRADE_SAND) / TRADE_GOLD;
// World 4 is the first a player enters with the upgrades of world 3 bought, the biggest rise in
// strength between two worlds: its prices are a quarter above the rule's, or it goes by in 16 to
// 19 minutes while its neighbours take 22 to 28.
constexpr int32_t STRONGER_WORLD = 4;
constexpr double STRONGER_WORLD_PRICE = 1.25;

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

// The prices' scale: the drops' and the stronger world's rise.
double PriceScale(int32_t world) {
    return Scale(world) * (world == STRONGER_WORLD ? STRONGER_WORLD_PRICE : 1.0);
}

int32_t Scaled(double base, double scale) {
    return static_cast<int32_t>(std::max(1.0, std::round(base * scale)));
}

struct BuildRow {
    GeneratedRows::Building building;
    const char* name;
    int32_t item;
    int32_t price; // at world 2's level; an earner's is in sand
    // An earner asks for the gold its price in sand is worth at the trade post.
    bool earner;
};

// The buildings that earn ask for gold, which a player brings from the worlds before (from world
// 5 on, with every upgrade bought, it has nothing else to buy), so a new world starts with them
// and not with ten minutes of saving sand for them; the bridge and the wharf ask for sand.
constexpr BuildRow BUILDS[] = {
    {GeneratedRows::Building::TRADE, "Trade post", ItemId::GOLD, 250, true},
    {GeneratedRows::Building::BRIDGE, "Bridge", ItemId::SAND, 1000, false},
    {GeneratedRows::Building::WHARF, "Wharf", ItemId::SAND, 1200, false},
    {GeneratedRows::Building::EXIT_PIER, "Boat pier to the next world", ItemId::GOLD, 300, false},
    {GeneratedRows::Building::ENTER_PIER, "Boat pier back to world 1", ItemId::GOLD, 0, false},
    {GeneratedRows::Building::STORAGE, "Storage", ItemId::GOLD, 450, true},
    {GeneratedRows::Building::UPGRADE, "Upgrade shop", ItemId::GOLD, 300, true},
    {GeneratedRows::Building::GENERATOR, "Sand generator", ItemId::GOLD, 550, true},
    {GeneratedRows::Building::SECOND_STORAGE, "Storage on the islet", ItemId::GOLD, 700, true},
};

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

// A drop list "item,count|item,count" of the non-zero counts.
std::string DropList(int32_t gold, int32_t sand, double scale) {
    std::string out;
    auto add = [&](int32_t item, int32_t count) {
        if (count > 0) {
            out += fmt::format("{}{},{}", out.empty() ? "" : "|", item, Scaled(count, scale));
        }
    };
    add(ItemId::GOLD, gold);
    add(ItemId::SAND, sand);
    return out;
}

std::string WorldRows() {
    std::string out;
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        // The three floors in an order that never gives two neighbouring worlds the same one;
        // world 3 starts with the one no authored world uses.
        static constexpr int32_t FLOORS[] = {3, 2, 1, 3, 1, 2};
        const int32_t floor = FLOORS[(w - WorldRange::FIRST_GENERATED_WORLD) % 6];
        out += fmt::format("\t{}\tWorld {}\t{}\t{},{}\n", w, w, floor, TRADE_SAND, TRADE_GOLD);
    }
    return out;
}

std::string PlatformRows() {
    std::string out;
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = PriceScale(w);
        for (int32_t k = 1; k <= GeneratedRows::PLATFORM_ROWS; ++k) {
            const bool sand = k <= GeneratedRows::SAND_PLATFORM_ROWS;
            const double price =
                sand ? SAND_PLATFORM_BASE * std::pow(SAND_PLATFORM_STEP, k - 1)
                     : GOLD_PLATFORM_BASE *
                           std::pow(GOLD_PLATFORM_STEP, k - 1 - GeneratedRows::SAND_PLATFORM_ROWS);
            const double carry =
                sand ? SAND_PLATFORM_CARRY : (w >= GOLD_RICH_WORLD ? GOLD_RICH_PLATFORM_CARRY : 1.0);
            out += fmt::format("\t{}\tWorld {} price {}\t{}\t{}\n", GeneratedRows::PlatformRow(w, k), w, k,
                               sand ? ItemId::SAND : ItemId::GOLD, Scaled(price * PRICE * carry, scale));
        }
    }
    return out;
}

std::string BuildRows() {
    std::string out;
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = PriceScale(w);
        for (const BuildRow& row : BUILDS) {
            const double rate = row.earner ? SAND_A_GOLD : 1.0;
            const int32_t price = row.price > 0 ? Scaled(row.price * PRICE / rate, scale) : 0;
            // No level gate: a player this far has passed every gate of the first worlds.
            out += fmt::format("\t{}\t{}, world {}\t{}\t{}\t1\n", GeneratedRows::BuildRow(w, row.building),
                               row.name, w, row.item, price);
        }
    }
    return out;
}

std::string HoleRows() {
    std::string out;
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = Scale(w);
        const double hard = HARDNESS;
        const double exp = 1.0 + EXP_STEP * Step(w);
        for (const HoleRow& row : HOLES) {
            const std::string first = row.firstGold > 0 ? DropList(row.firstGold, 0, scale) : std::string();
            out +=
                fmt::format("\t{}\t{}, world {}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n",
                            GeneratedRows::HoleRow(w, row.hole), row.name, w, row.res, Scaled(row.hp, hard),
                            Scaled(row.exp, exp), row.reborn, DropList(row.dropGold, row.dropSand, scale),
                            DropList(row.completeGold, row.completeSand, scale), first);
        }
    }
    return out;
}

std::string DropRows() {
    std::string out;
    for (int32_t w = WorldRange::FIRST_GENERATED_WORLD; w <= WorldRange::MAX_WORLD; ++w) {
        const double scale = Scale(w);
        out +=
            fmt::format("\t{}\tBig chest, world {}\t{}\n",
                        GeneratedRows::DropRow(w, GeneratedRows::Chest::BIG), w, DropList(400, 300, scale));
        out +=
            fmt::format("\t{}\tRich chest, world {}\t{}\n",
                        GeneratedRows::DropRow(w, GeneratedRows::Chest::RICH), w, DropList(800, 600, scale));
    }
    return out;
}

template <class T>
bool Add(Framework::DataTableComponent& tables, std::string_view name, std::string& error) {
    Framework::DataTable<T>* table = tables.GetDataTable<T>();
    if (!table) {
        error = fmt::format("the {} table is not loaded", name);
        return false;
    }
    std::string why;
    if (!table->ParseText(GeneratedRows::TableText(name), nullptr, &why)) {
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
    if (table == "World") {
        return WorldRows();
    }
    if (table == "Platform") {
        return PlatformRows();
    }
    if (table == "Build") {
        return BuildRows();
    }
    if (table == "Hole") {
        return HoleRows();
    }
    if (table == "Drop") {
        return DropRows();
    }
    return {};
}

bool GeneratedRows::AddTo(Framework::DataTableComponent& tables, std::string& error) {
    return Add<DRWorld>(tables, "World", error) && Add<DRPlatform>(tables, "Platform", error) &&
           Add<DRBuild>(tables, "Build", error) && Add<DRHole>(tables, "Hole", error) &&
           Add<DRDrop>(tables, "Drop", error);
}

} // namespace Game
