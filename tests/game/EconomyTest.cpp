// The workers and the sand buildings inside one game context: the worker's three states, its
// mends for failed paths and taken targets, and what every upgrade type changes.
#include "GameTestWorld.h"

#include "data/lookups/UpgradeExtension.h"
#include "data/lookups/UpgradeType.h"
#include "data/rows/DRUpgrade.h"
#include "engine/core/Scene.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TradeBuildScript.h"
#include "game/characters/Ai.h"
#include "game/controller/QuarnEvent.h"
#include "game/drops/HudText.h"
#include "game/holes/HoleScript.h"

#include <gtest/gtest.h>

namespace {

using Quarn::Ai;
using Quarn::AiState;
using Quarn::HudText;

constexpr int STORAGE_INDEX = -10001;   // world 1's first storage
constexpr int GENERATOR_INDEX = -19998; // world 1's sand generator, on a platform bought separately

// World 1 with its first storage and its generator finished.
class EconomyTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        UseUpgrades(QuarnTest::ReadShippedTable("Upgrade"));
        Game::WorldData& world = Game::UserData::Instance().GetWorldData(1);
        world.SetBuildCost(STORAGE_INDEX, 400);
        world.SetBuildCost(GENERATOR_INDEX, 600);
        world.SetPlatformCost(GENERATOR_INDEX, 1000000);
    }
    void UseUpgrades(const std::string& text) {
        Framework::DataTableComponent upgrades;
        ASSERT_TRUE(QuarnTest::LoadText<Game::DRUpgrade>(upgrades, text));
        Game::UpgradeExtension::OnInit(upgrades);
    }
    template <class T> T* Build(int index) const {
        for (const auto& b : controller->GetBuildScripts()) {
            if (b->GetDataIndex() == index) {
                return dynamic_cast<T*>(b.get());
            }
        }
        return nullptr;
    }
    Quarn::StorageScript* Storage() const { return Build<Quarn::StorageScript>(STORAGE_INDEX); }
    Ai* Worker(size_t i = 0) const {
        auto& list = controller->GetAi();
        return i < list.size() ? dynamic_cast<Ai*>(list[i]) : nullptr;
    }
    // Plays until `done` holds, at most `frames` frames; true when it came to hold.
    template <class F> bool PlayUntil(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Play(1);
        }
        return done();
    }
    static void RaiseUpgrade(int32_t type) { Raise(Quarn::QuarnEvent::UPGRADE, Kernel::Payload(type)); }
};

TEST_F(EconomyTest, APushThatRunsAFewFramesLongFromTheZonesMiddleLeavesTheDiggerInTheZone) {
    LoadScene();
    Quarn::StorageScript* storage = Storage();
    ASSERT_NE(storage, nullptr);
    const Engine::Vector3 middle = storage->GetActionZonePos();
    // The digger walks 4 units a second (the game scene's MoveSpeed): a push 0.15 s too long, and
    // the two frames at 60 a second the released stick takes to come home, carry it this far.
    constexpr float OVERSHOOT = 4.0f * (0.15f + 2.0f / 60.0f);
    player->CacheTransform()->SetPosition(middle);
    Play(1);
    ASSERT_TRUE(storage->IsPlayerInActionZone());
    for (const Engine::Vector3 way : {Engine::Vector3{1, 0, 0}, Engine::Vector3{0, 0, 1},
                                      Engine::Vector3{-1, 0, 0}, Engine::Vector3{0.6f, 0, -0.8f}}) {
        SCOPED_TRACE(testing::Message() << way.x << "," << way.z);
        player->CacheTransform()->SetPosition(middle + way * OVERSHOOT);
        Play(1);
        EXPECT_TRUE(storage->IsPlayerInActionZone());
    }
    player->CacheTransform()->SetPosition(middle + Engine::Vector3{3, 0, 0});
    Play(1);
    EXPECT_FALSE(storage->IsPlayerInActionZone());
}

TEST_F(EconomyTest, AStorageEmploysItsWorkersOnceAtItsZone) {
    LoadScene();
    Quarn::StorageScript* storage = Storage();
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(controller->GetAi().size(), 1u) << "level 1 of the worker count employs one";
    EXPECT_EQ(storage->GetNpcCount(), 1);
    Play(1);
    Ai* worker = Worker();
    const Engine::Vector3 p = worker->CacheTransform()->GetPosition();
    EXPECT_NEAR(p.x, storage->GetActionZonePos().x, 1e-4);
    EXPECT_NEAR(p.z, storage->GetActionZonePos().z, 1e-4);
    EXPECT_EQ(worker->StorageScript, storage);
    // A view refresh of the finished building opens it again; it must not hire again.
    storage->RefreshView();
    storage->OnPlatformOpen();
    EXPECT_EQ(controller->GetAi().size(), 1u);
    // Rebuilding the world creates the workers anew, once, and the new worker's floating text is
    // the old one's: a long session of voyages must not pile up hidden texts.
    const size_t texts = Engine::SceneManager::FindObjectsOfType<HudText>(true).size();
    for (int voyage = 0; voyage < 3; ++voyage) {
        controller->LoadWorld(1, 1);
        Play(2);
        EXPECT_EQ(controller->GetAi().size(), 1u);
    }
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<HudText>(true).size(), texts);
}

TEST_F(EconomyTest, AFullBagGoesHomeUnloadsOneSandASixtiethOfASecondAndSearchesAgain) {
    LoadScene();
    Play(2);
    Ai* worker = Worker();
    ASSERT_NE(worker, nullptr);
    const int bag = worker->FullSandCount;
    ASSERT_EQ(bag, 10);       // the shipped bag at level 1
    worker->AddSand(bag + 2); // a drop may overfill the bag; everything is unloaded
    Play(1);
    ASSERT_EQ(worker->GetState(), AiState::RETURN_HOME);
    ASSERT_TRUE(PlayUntil([&] { return worker->GetState() == AiState::AT_HOME; }, 600));
    const float before = Storage()->GetSandValue();
    Play(1, 1.0f / 30.0f); // a frame twice as long unloads two
    EXPECT_EQ(worker->GetSandCount(), bag);
    for (int i = 1; i <= bag; ++i) {
        Play(1, 1.0f / 60.0f);
        EXPECT_EQ(worker->GetSandCount(), bag - i);
    }
    EXPECT_FLOAT_EQ(Storage()->GetSandValue(), before + static_cast<float>(bag + 2));
    EXPECT_EQ(worker->GetState(), AiState::SEARCH);
    EXPECT_EQ(controller->GetCurrentWorldData()->GetSandBuildValue(STORAGE_INDEX),
              static_cast<int>(before) + bag + 2);
}

TEST_F(EconomyTest, AWorkerWaitsAtAFullStorageWithItsSand) {
    LoadScene();
    Play(2);
    Ai* worker = Worker();
    Quarn::StorageScript* storage = Storage();
    storage->AddSand(static_cast<float>(storage->GetSandMaxValue() - 2));
    worker->AddSand(worker->FullSandCount);
    ASSERT_TRUE(PlayUntil([&] { return worker->GetState() == AiState::AT_HOME; }, 600));
    Play(30);
    EXPECT_TRUE(storage->IsFull());
    EXPECT_EQ(worker->GetState(), AiState::AT_HOME);
    EXPECT_EQ(worker->GetSandCount(), worker->FullSandCount - 2);
    EXPECT_FALSE(worker->IsMove());
    storage->OnPlayerEnterActionZone(); // the player empties it: unloading goes on
    Play(worker->FullSandCount);
    EXPECT_EQ(worker->GetState(), AiState::SEARCH);
}

TEST_F(EconomyTest, NoPathHomeKeepsTheBagAndRetriesEverySecond) {
    LoadScene();
    Play(2);
    Ai* worker = Worker();
    const Engine::Vector3 home = worker->ActionZonePos;
    worker->ActionZonePos = {500.0f, 0.0f, 500.0f}; // far outside the map: no path
    worker->AddSand(worker->FullSandCount);
    Play(60);
    EXPECT_EQ(worker->GetState(), AiState::SEARCH);
    EXPECT_FALSE(worker->HasTarget()) << "a full bag picks no new target";
    EXPECT_EQ(worker->GetSandCount(), worker->FullSandCount);
    worker->ActionZonePos = home;
    // The next try comes within a decision's time, not never.
    EXPECT_TRUE(PlayUntil([&] { return worker->GetState() == AiState::RETURN_HOME; }, 31));
}

TEST_F(EconomyTest, AHoleTakenByAnotherIsGivenUpAtTheNextDecision) {
    LoadScene();
    Play(2);
    Ai* worker = Worker();
    ASSERT_TRUE(PlayUntil([&] { return worker->GetTargetHole() != nullptr; }, 300))
        << "an open hole lies within 10 units of the storage";
    Quarn::HoleScript* hole = worker->GetTargetHole();
    hole->OnDig(hole->hp); // dug out by someone else while the worker walks there
    ASSERT_FALSE(hole->Available());
    EXPECT_TRUE(PlayUntil([&] { return worker->GetTargetHole() != hole; }, 31));
    // It goes on with another hole rather than standing still.
    EXPECT_TRUE(PlayUntil([&] { return worker->GetTargetHole() != nullptr; }, 300));
}

// The value of level 2 (and 3) of every type, in a table whose rounding cases sit on the
// halves and just under a whole number.
TEST_F(EconomyTest, EveryUpgradeTypeChangesWhatItNames) {
    UseUpgrades("\t101\t\tA\t1\t1\t1\t0\n\t102\t\tA\t2\t1\t7\t0\n"
                "\t201\t\tB\t1\t2\t2\t0\n\t202\t\tB\t2\t2\t3\t0\n"
                "\t301\t\tC\t1\t3\t1.5\t0\n\t302\t\tC\t2\t3\t2.25\t0\n"
                "\t401\t\tD\t1\t4\t1\t0\n\t402\t\tD\t2\t4\t6\t0\n"
                "\t501\t\tE\t1\t5\t5\t0\n\t502\t\tE\t2\t5\t2.5\t0\n\t503\t\tE\t3\t5\t3.5\t0\n"
                "\t601\t\tF\t1\t6\t50\t0\n\t602\t\tF\t2\t6\t2.9\t0\n"
                "\t701\t\tG\t1\t7\t2\t0\n\t702\t\tG\t2\t7\t3.9\t0\n"
                "\t801\t\tH\t1\t8\t0.5\t0\n\t802\t\tH\t2\t8\t1.75\t0\n"
                "\t901\t\tI\t1\t9\t50\t0\n\t902\t\tI\t2\t9\t2.5\t0\n\t903\t\tI\t3\t9\t3.5\t0\n");
    LoadScene();
    Play(2);
    ASSERT_EQ(controller->GetAi().size(), 2u);
    auto* generator = Build<Quarn::SandAutoGeneratorScript>(GENERATOR_INDEX);
    ASSERT_NE(generator, nullptr);
    struct Case {
        int type;
        int level;
        std::function<float()> read;
        float expected;
    };
    const Case cases[] = {
        {Game::UpgradeType::ATK, 2, [&] { return player->Atk; }, 7},
        {Game::UpgradeType::SUCK_DISTANCE, 2, [&] { return player->SuckDistanceSqr; }, 9},
        {Game::UpgradeType::NPC_MOVE_SPEED, 2, [&] { return Worker(1)->GetMoveSpeed(); }, 2.25f},
        {Game::UpgradeType::NPC_ATK, 2, [&] { return Worker()->Atk; }, 6},
        {Game::UpgradeType::NPC_BAG_CAPACITY, 2, [&] { return float(Worker()->FullSandCount); }, 2},
        {Game::UpgradeType::NPC_BAG_CAPACITY, 3, [&] { return float(Worker(1)->FullSandCount); }, 4},
        {Game::UpgradeType::NPC_HOUSE_CAPACITY, 2, [&] { return float(Storage()->GetSandMaxValue()); }, 2},
        {Game::UpgradeType::NPC_COUNT, 2, [&] { return float(controller->GetAi().size()); }, 3},
        {Game::UpgradeType::AUTO_GENERATE_SPEED, 2, [&] { return generator->GetAddSpeed(); }, 1.75f},
        {Game::UpgradeType::AUTO_GENERATE_CAPACITY, 2, [&] { return float(generator->GetSandMaxValue()); },
         2},
        {Game::UpgradeType::AUTO_GENERATE_CAPACITY, 3, [&] { return float(generator->GetSandMaxValue()); },
         4},
    };
    for (const Case& c : cases) {
        Game::UserData::Instance().UpgradeLevel.Set(c.type, c.level);
        RaiseUpgrade(c.type);
        EXPECT_FLOAT_EQ(c.read(), c.expected) << "type " << c.type << " level " << c.level;
    }
    // The third worker is new: it starts with the upgraded values.
    Play(2);
    EXPECT_EQ(Worker(2)->FullSandCount, 4);
    EXPECT_FLOAT_EQ(Worker(2)->GetMoveSpeed(), 2.25f);
    // A count that does not rise hires no one.
    RaiseUpgrade(Game::UpgradeType::NPC_COUNT);
    EXPECT_EQ(controller->GetAi().size(), 3u);
}

TEST_F(EconomyTest, AGeneratorFillsToItsCapacityAndStops) {
    UseUpgrades("\t801\t\tH\t1\t8\t2\t0\n\t901\t\tI\t1\t9\t5\t0\n\t701\t\tG\t1\t7\t0\t0\n"
                "\t601\t\tF\t1\t6\t50\t0\n");
    LoadScene();
    auto* generator = Build<Quarn::SandAutoGeneratorScript>(GENERATOR_INDEX);
    ASSERT_NE(generator, nullptr);
    std::vector<float> held;
    for (int second = 0; second < 4; ++second) {
        Play(30); // one second at 1/30
        held.push_back(generator->GetSandValue());
    }
    EXPECT_EQ(held, (std::vector<float>{2, 4, 5, 5}));
    EXPECT_EQ(controller->GetCurrentWorldData()->GetSandBuildValue(GENERATOR_INDEX), 5);
}

TEST_F(EconomyTest, TheTradePostTradesWholeUnitsFasterAndFaster) {
    LoadScene();
    Game::UserData& user = Game::UserData::Instance();
    Quarn::TradeBuildScript trade;
    trade.SetRate(10, 5);
    user.Sand.SetValue(25);
    trade.OnPlayerEnterActionZone();
    trade.Stay(0.04f);
    EXPECT_EQ(user.Sand.Value(), 25) << "the first trade waits 0.05 s";
    trade.Stay(0.011f);
    EXPECT_EQ(user.Sand.Value(), 15);
    EXPECT_EQ(user.Gold.Value(), 5);
    trade.Stay(0.3f);
    EXPECT_EQ(user.Sand.Value(), 5);
    trade.Stay(0.3f);
    EXPECT_EQ(user.Sand.Value(), 5) << "5 sand is less than a unit";
    EXPECT_EQ(user.Gold.Value(), 10);

    // A long stay: units per step grow as 1.02^k and the steps come closer, down to 0.04 s.
    user.Sand.SetValue(1000000);
    user.Gold.SetValue(0);
    trade.OnPlayerEnterActionZone();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        trade.Stay(1.0f / 60.0f);
    }
    const int traded = 1000000 - user.Sand.Value();
    EXPECT_EQ(traded % 10, 0);
    EXPECT_EQ(user.Gold.Value(), traded / 10 * 5);
    EXPECT_GT(trade.GetExchangeSpeed(), 20.0f);
    EXPECT_GT(traded, 10 * 20 / 0.3 * 3) << "far more than at speed 1";
    // Leaving and coming back starts over at speed 1; minutes in the zone stay finite.
    trade.OnPlayerEnterActionZone();
    EXPECT_FLOAT_EQ(trade.GetExchangeSpeed(), 1.0f);
    user.Sand.SetValue(2000000000);
    for (int frame = 0; frame < 60 * 600; ++frame) {
        trade.Stay(1.0f / 60.0f);
    }
    EXPECT_GE(user.Sand.Value(), 0);
    EXPECT_LE(trade.GetExchangeSpeed(), Quarn::TradeBuildScript::MAX_EXCHANGE_SPEED);
}

TEST_F(EconomyTest, CollectionTakesTheWholeSandAndShowsAPieceForEveryTen) {
    UseUpgrades("\t601\t\tF\t1\t6\t300\t0\n\t701\t\tG\t1\t7\t0\t0\n\t801\t\tH\t1\t8\t0\t0\n"
                "\t901\t\tI\t1\t9\t5\t0\n");
    LoadScene();
    Quarn::StorageScript* storage = Storage();
    Game::UserData& user = Game::UserData::Instance();
    struct Case {
        float held;
        int credited;
        int pieces;
    };
    for (const Case c : {Case{37.6f, 37, 3}, Case{0.9f, 0, 0}, Case{250, 250, 10}, Case{5, 5, 1}}) {
        storage->AddSand(c.held);
        const int before = user.Sand.Value();
        storage->OnPlayerEnterActionZone();
        EXPECT_EQ(user.Sand.Value() - before, c.credited) << c.held;
        EXPECT_EQ(storage->GetModelCount(), c.pieces) << c.held;
        EXPECT_EQ(controller->GetCurrentWorldData()->GetSandBuildValue(STORAGE_INDEX), 0);
        // The pieces fly out one every 0.1 s.
        Play(3 * c.pieces + 1);
        EXPECT_EQ(storage->GetModelCount(), 0) << c.held;
        storage->OnPlayerEnterActionZone(); // 0.9 stays behind until it is whole
        storage->AddSand(-storage->GetSandValue());
    }
}

} // namespace
