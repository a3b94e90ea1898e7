// The worlds past the authored ones: made from their number, checked like shipped layouts, the
// same bytes for the same number, and priced by rows the shipped tables accept.
#include "map/layout/WorldGenerator.h"

#include "data/DataTableTestSupport.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRDrop.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/worlds/GeneratedRows.h"
#include "data/worlds/WorldRange.h"
#include "map/layout/LayoutCheck.h"
#include "map/layout/LayoutTables.h"
#include "map/layout/ScriptableWorldJson.h"
#include "map/layout/WorldDataManager.h"

#include "ShippedLayouts.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <sstream>

using namespace Quarn;
using Game::WorldRange;

namespace {

std::string Bytes(int n) {
    return ScriptableWorldJson::Dump(ScriptableWorldJson::ToJson(WorldGenerator::Generate(n)));
}

} // namespace

TEST(WorldGeneratorTest, EveryGeneratedWorldPassesTheLayoutCheckAndItsBoatsJoinTheChain) {
    LayoutTables tables;
    std::string error;
    ASSERT_TRUE(LoadLayoutTables(QuarnTest::Source("assets/Game/DataTables"), tables, error)) << error;
    std::map<int, ScriptableWorld> worlds = {{1, QuarnTest::ShippedLayout(1)},
                                             {2, QuarnTest::ShippedLayout(2)}};
    for (int n = WorldRange::FIRST_GENERATED_WORLD; n <= WorldRange::MAX_WORLD; ++n) {
        worlds[n] = WorldGenerator::Generate(n);
        const ScriptableWorld& w = worlds[n];
        for (const LayoutProblem& p : LayoutCheck::Check(w, tables.catalogue)) {
            ADD_FAILURE() << "world " << n << ": " << p.record << ": " << p.what;
        }
        for (const ScriptableHole& hole : w.Holes) {
            EXPECT_EQ(tables.catalogue.templates.count(tables.holeRes[hole.ConfigId]), 1u) << "world " << n;
        }
        // Something to buy, dig and open, and the two piers.
        EXPECT_GE(w.Platforms.size(), 30u) << "world " << n;
        EXPECT_GE(w.Holes.size(), 15u) << "world " << n;
        int exits = 0, enters = 0;
        for (const ScriptableBuild& b : w.Builds) {
            exits += b.Type == BuildType::BOAT_EXIT;
            enters += b.Type == BuildType::BOAT_ENTER;
        }
        EXPECT_EQ(exits, 1) << "world " << n;
        EXPECT_EQ(enters, 1) << "world " << n;
        ScriptableWorld recomputed = w;
        recomputed.OnReadComplete();
        EXPECT_EQ(recomputed.BoundMin, w.BoundMin) << "world " << n;
        EXPECT_EQ(recomputed.BoundMax, w.BoundMax) << "world " << n;
    }
    std::vector<const ScriptableWorld*> chain;
    for (const auto& [n, w] : worlds) {
        chain.push_back(&w);
    }
    for (const LayoutProblem& p : LayoutCheck::CheckBoats(chain)) {
        ADD_FAILURE() << p.record << ": " << p.what;
    }
}

TEST(WorldGeneratorTest, TheSameNumberGivesTheSameBytesWhateverWasMadeBefore) {
    const std::string first = Bytes(7);
    for (int n : {3, 50, 12}) {
        (void)Bytes(n);
    }
    EXPECT_EQ(Bytes(7), first);
    EXPECT_NE(Bytes(8), first);
    // The stored form reads back to the same layout: what `quarn-layout generate` writes is what
    // the check reads.
    ScriptableWorld read;
    std::string error;
    ASSERT_TRUE(ScriptableWorldJson::Parse(first, "World7.asset", read, error)) << error;
    EXPECT_EQ(ScriptableWorldJson::Dump(ScriptableWorldJson::ToJson(read)), first);
}

TEST(WorldGeneratorTest, OnlyNumbersInTheRangeAreWorlds) {
    struct Case {
        int32_t world;
        bool buildable, generated;
        int32_t next;
    };
    for (const Case& c :
         {Case{INT_MIN, false, false, 1}, Case{-1, false, false, 1}, Case{0, false, false, 1},
          Case{1, true, false, 2}, Case{2, true, false, 3}, Case{3, true, true, 4}, Case{50, true, true, 1},
          Case{51, false, false, 1}, Case{INT_MAX, false, false, 1}}) {
        EXPECT_EQ(WorldRange::CanBuildWorld(c.world), c.buildable) << c.world;
        EXPECT_EQ(WorldRange::IsGenerated(c.world), c.generated) << c.world;
        EXPECT_EQ(WorldRange::NextWorld(c.world), c.next) << c.world;
    }
    WorldDataManager& manager = WorldDataManager::Instance();
    manager.Reset();
    const ScriptableWorld* three = manager.GetWorldData(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(manager.GetWorldData(3), three) << "made once and kept";
    EXPECT_EQ(manager.GetWorldData(51), nullptr);
    EXPECT_EQ(manager.GetWorldData(0), nullptr);
    manager.Reset();
}

TEST(WorldGeneratorTest, TheGeneratedRowsJoinTheShippedTablesAndPriceEveryGeneratedRecord) {
    Framework::DataTableComponent tables;
    ASSERT_TRUE(QuarnTest::LoadText<Game::DRWorld>(tables, QuarnTest::ReadShippedTable("World")));
    ASSERT_TRUE(QuarnTest::LoadText<Game::DRPlatform>(tables, QuarnTest::ReadShippedTable("Platform")));
    ASSERT_TRUE(QuarnTest::LoadText<Game::DRBuild>(tables, QuarnTest::ReadShippedTable("Build")));
    ASSERT_TRUE(QuarnTest::LoadText<Game::DRHole>(tables, QuarnTest::ReadShippedTable("Hole")));
    ASSERT_TRUE(QuarnTest::LoadText<Game::DRDrop>(tables, QuarnTest::ReadShippedTable("Drop")));
    std::string error;
    ASSERT_TRUE(Game::GeneratedRows::AddTo(tables, error)) << error;
    for (int n = WorldRange::FIRST_GENERATED_WORLD; n <= WorldRange::MAX_WORLD; ++n) {
        const ScriptableWorld w = WorldGenerator::Generate(n);
        ASSERT_NE(tables.GetDataTable<Game::DRWorld>()->GetDataRow(n), nullptr) << n;
        for (const ScriptablePlatform& p : w.Platforms) {
            const Game::DRPlatform* row = tables.GetDataTable<Game::DRPlatform>()->GetDataRow(p.ConfigId);
            ASSERT_NE(row, nullptr) << "world " << n;
            EXPECT_GE(row->ItemCount(), 0);
        }
        for (const ScriptableBuild& b : w.Builds) {
            ASSERT_NE(tables.GetDataTable<Game::DRBuild>()->GetDataRow(b.ConfigId), nullptr) << "world " << n;
        }
        for (const ScriptableTreasure& t : w.Treasures) {
            ASSERT_NE(tables.GetDataTable<Game::DRDrop>()->GetDataRow(t.DropId), nullptr) << "world " << n;
        }
    }
    // Prices grow from world to world, and the last world's still fit.
    const auto price = [&tables](int world, int order) {
        return tables.GetDataTable<Game::DRPlatform>()
            ->GetDataRow(Game::GeneratedRows::PlatformRow(world, order))
            ->ItemCount();
    };
    for (int n = WorldRange::FIRST_GENERATED_WORLD; n < WorldRange::MAX_WORLD; ++n) {
        EXPECT_GT(price(n + 1, 1), price(n, 1)) << n;
    }
    // Within a world, no platform asks for less of its item than the one before it.
    const auto item = [&tables](int world, int order) {
        return tables.GetDataTable<Game::DRPlatform>()
            ->GetDataRow(Game::GeneratedRows::PlatformRow(world, order))
            ->ItemID();
    };
    for (int n = WorldRange::FIRST_GENERATED_WORLD; n <= WorldRange::MAX_WORLD; ++n) {
        for (int k = 2; k <= Game::GeneratedRows::PLATFORM_ROWS; ++k) {
            if (item(n, k) == item(n, k - 1)) {
                EXPECT_GE(price(n, k), price(n, k - 1)) << "world " << n << " platform " << k;
            }
        }
    }
    EXPECT_GT(price(WorldRange::MAX_WORLD, Game::GeneratedRows::PLATFORM_ROWS), 0);
    // A second helping repeats every id: refused, and named.
    EXPECT_FALSE(Game::GeneratedRows::AddTo(tables, error));
    EXPECT_NE(error.find("World"), std::string::npos) << error;
}
