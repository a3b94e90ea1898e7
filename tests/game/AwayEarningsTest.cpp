// Earnings while away, on a clock the test sets: the storages and the generator of the world on
// screen and of a world left behind fill by their rates, up to their capacities and to eight
// hours; a clock gone backwards gives nothing; and a kill right after the credit counts nothing
// twice.
#include "GameTestWorld.h"

#include "data/lookups/UpgradeExtension.h"
#include "data/rows/DRUpgrade.h"
#include "game/buildings/AwayEarnings.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/StorageScript.h"
#include "map/QuarnUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Quarn::AwayEarnings;
using Quarn::AwayReport;

constexpr int STORAGE = -10001;   // world 1's first storage
constexpr int GENERATOR = -19998; // world 1's sand generator
constexpr int64_t LEFT_AT = 1'800'000'000;
constexpr int64_t HOUR = 3600;
// Two workers at the lowest speed and a generator of 2 a second, with room for everything.
constexpr const char* ROOMY_UPGRADES = "\t301\t\tC\t1\t3\t1.5\t0\n\t601\t\tF\t1\t6\t100000\t0\n"
                                       "\t701\t\tG\t1\t7\t2\t0\n\t801\t\tH\t1\t8\t2\t0\n"
                                       "\t901\t\tI\t1\t9\t100000\t0\n";
constexpr int32_t STORAGE_RATE_TIMES_HOUR = 2160; // 2 x 0.3 a second for an hour
constexpr int32_t GENERATOR_RATE = 2;

class AwayEarningsTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        UseUpgrades(ROOMY_UPGRADES);
        Game::UserData& user = Game::UserData::Instance();
        user.Init(); // as the boot does, before any world is read
        Game::WorldData& one = user.GetWorldData(1);
        one.SetBuildCost(STORAGE, 400);
        one.SetBuildCost(GENERATOR, 600);
        one.SetPlatformCost(GENERATOR, 1000000);
        // World 2's storage stands finished too, in a world the player is not in.
        user.GetWorldData(2).SetBuildCost(WorldTwoStorage(), 800);
        user.UnLockWorld.SetValue(2);
        user.LeaveTime.SetValue(LEFT_AT);
    }
    static void UseUpgrades(const std::string& text) {
        Framework::DataTableComponent upgrades;
        ASSERT_TRUE(QuarnTest::LoadText<Game::DRUpgrade>(upgrades, text));
        Game::UpgradeExtension::OnInit(upgrades);
    }
    static int WorldTwoStorage() {
        for (const Quarn::ScriptableBuild& b : Quarn::WorldDataManager::Instance().GetWorldData(2)->Builds) {
            if (b.Type == Quarn::BuildType::STORAGE) {
                return Quarn::QuarnUtils::GetBuildIndex(b.Pos).Index;
            }
        }
        return 0;
    }
    template <class T> T* Build(int index) const {
        for (const auto& b : controller->GetBuildScripts()) {
            if (b->GetDataIndex() == index) {
                return dynamic_cast<T*>(b.get());
            }
        }
        return nullptr;
    }
    AwayReport CollectAt(int64_t when) {
        now = when;
        return earnings.Collect(*controller);
    }
    static int32_t Saved(int world, int index) {
        return Game::UserData::Instance().GetWorldData(world).GetSandBuildValue(index);
    }

    int64_t now = LEFT_AT;
    AwayEarnings earnings{[this] { return now; }};
};

TEST_F(AwayEarningsTest, AnHourAwayFillsEveryFinishedBuildingByItsRateInEveryWorldReached) {
    LoadScene();
    const AwayReport report = CollectAt(LEFT_AT + HOUR);
    EXPECT_EQ(report.seconds, HOUR);
    EXPECT_EQ(Build<Quarn::StorageScript>(STORAGE)->GetSandValue(), STORAGE_RATE_TIMES_HOUR);
    EXPECT_EQ(Build<Quarn::SandAutoGeneratorScript>(GENERATOR)->GetSandValue(), GENERATOR_RATE * HOUR);
    EXPECT_EQ(Saved(2, WorldTwoStorage()), STORAGE_RATE_TIMES_HOUR);
    EXPECT_EQ(report.sand, 2 * STORAGE_RATE_TIMES_HOUR + GENERATOR_RATE * HOUR);
    EXPECT_EQ(report.buildings, 3);
    EXPECT_EQ(Game::UserData::Instance().LeaveTime.Value(), LEFT_AT + HOUR);
}

TEST_F(AwayEarningsTest, TimeAwayCountsUpToEightHoursAndNeverBackwards) {
    struct Case {
        const char* what;
        int64_t leftAt, now;
        int64_t counted;
    };
    for (const Case& c :
         {Case{"an hour", LEFT_AT, LEFT_AT + HOUR, HOUR},
          Case{"a hundred hours", LEFT_AT, LEFT_AT + 100 * HOUR, AwayEarnings::MAX_AWAY_SECONDS},
          Case{"years ahead", LEFT_AT, INT64_MAX, AwayEarnings::MAX_AWAY_SECONDS},
          Case{"a clock gone backwards", LEFT_AT, LEFT_AT - HOUR, 0},
          Case{"no time at all", LEFT_AT, LEFT_AT, 0}, Case{"never left", 0, LEFT_AT, 0},
          Case{"a stamp from before 1970", -HOUR, LEFT_AT, 0}}) {
        EXPECT_EQ(AwayEarnings::CountedSeconds(c.leftAt, c.now), c.counted) << c.what;
    }
    // Capacity and rate together: a building never passes what it can hold.
    EXPECT_EQ(AwayEarnings::Gathered(2.0, HOUR, 50, 60), 10);
    EXPECT_EQ(AwayEarnings::Gathered(2.0, HOUR, 70, 60), 0);
    EXPECT_EQ(AwayEarnings::Gathered(0.0, HOUR, 0, 60), 0);
    EXPECT_EQ(AwayEarnings::Gathered(1e9, AwayEarnings::MAX_AWAY_SECONDS, 0, INT32_MAX), INT32_MAX);
}

TEST_F(AwayEarningsTest, AHundredHoursFillToTheCapAndABackwardClockGivesNothing) {
    LoadScene();
    // Eight hours of the generator's 2 a second, though a hundred passed.
    CollectAt(LEFT_AT + 100 * HOUR);
    EXPECT_EQ(Build<Quarn::SandAutoGeneratorScript>(GENERATOR)->GetSandValue(),
              GENERATOR_RATE * AwayEarnings::MAX_AWAY_SECONDS);
    // The clock is put back a day: nothing, and the next time away counts from the new clock.
    const float held = Build<Quarn::StorageScript>(STORAGE)->GetSandValue();
    EXPECT_EQ(CollectAt(LEFT_AT - 24 * HOUR).sand, 0);
    EXPECT_EQ(Build<Quarn::StorageScript>(STORAGE)->GetSandValue(), held);
    EXPECT_EQ(Game::UserData::Instance().LeaveTime.Value(), LEFT_AT - 24 * HOUR);
}

TEST_F(AwayEarningsTest, WithTheShippedUpgradesABuildingStopsAtItsCapacity) {
    UseUpgrades(QuarnTest::ReadShippedTable("Upgrade"));
    LoadScene();
    CollectAt(LEFT_AT + 100 * HOUR);
    auto* storage = Build<Quarn::StorageScript>(STORAGE);
    auto* generator = Build<Quarn::SandAutoGeneratorScript>(GENERATOR);
    EXPECT_EQ(storage->GetSandValue(), storage->GetSandMaxValue());
    EXPECT_EQ(generator->GetSandValue(), generator->GetSandMaxValue());
    EXPECT_EQ(Saved(2, WorldTwoStorage()), storage->GetSandMaxValue());
}

TEST_F(AwayEarningsTest, AKillRightAfterTheCreditCountsNothingTwice) {
    QuarnTest::RecordingFiles files;
    Game::UserData::Instance().Writer().SetFileSystem(files);
    LoadScene();
    const AwayReport first = CollectAt(LEFT_AT + HOUR);
    ASSERT_GT(first.sand, 0);
    // The new leave time is on the disk before any of the gains: a kill between the writes
    // loses the gains rather than counting them again.
    const std::vector<QuarnTest::RecordingFiles::Write> writes = files.Writes();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes.front().file, "user.data");
    EXPECT_EQ(nlohmann::json::parse(writes.front().json)["LeaveTime"], LEFT_AT + HOUR);
    Game::UserData::Instance().Writer().SetFileSystem(Kernel::SaveFileSystem::Disk());
    // Killed while the form shows: nothing more is written. The next start reads the files.
    Game::UserData::ResetInstance();
    Game::UserData::Instance().Init();
    EXPECT_EQ(Saved(1, STORAGE), STORAGE_RATE_TIMES_HOUR);
    EXPECT_EQ(Saved(2, WorldTwoStorage()), STORAGE_RATE_TIMES_HOUR);
    controller->LoadWorld(1, 1);
    EXPECT_EQ(CollectAt(LEFT_AT + HOUR).sand, 0);
    EXPECT_EQ(Build<Quarn::StorageScript>(STORAGE)->GetSandValue(), STORAGE_RATE_TIMES_HOUR);
    EXPECT_EQ(Saved(2, WorldTwoStorage()), STORAGE_RATE_TIMES_HOUR);
}

TEST_F(AwayEarningsTest, PlayStampsTheLeaveTimeEveryHalfMinute) {
    LoadScene();
    earnings.Tick(*Services());
    EXPECT_EQ(Game::UserData::Instance().LeaveTime.Value(), LEFT_AT);
    now = LEFT_AT + AwayEarnings::STAMP_INTERVAL - 1;
    earnings.Tick(*Services());
    EXPECT_EQ(Game::UserData::Instance().LeaveTime.Value(), LEFT_AT);
    now = LEFT_AT + AwayEarnings::STAMP_INTERVAL;
    earnings.Tick(*Services());
    EXPECT_EQ(Game::UserData::Instance().LeaveTime.Value(), LEFT_AT + AwayEarnings::STAMP_INTERVAL);
}

} // namespace
