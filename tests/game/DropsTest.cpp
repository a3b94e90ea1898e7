#include "DropsFixture.h"

#include "data/lookups/ItemId.h"
#include "data/settings/GlobalSetting.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/controller/QuarnEvent.h"
#include "game/drops/EntityExtension.h"
#include "game/drops/HudText.h"
#include "kernel/utils/UID.h"

#include <algorithm>
#include <cmath>

using namespace Quarn;

namespace {

using QuarnTest::DropsTest;

// Sorting makes the comparison independent of which pack carries the remainder, so expected lists
// must be written in ascending order.
std::vector<int32_t> SortedCounts(const std::vector<DropMoney*>& drops) {
    std::vector<int32_t> counts;
    for (const DropMoney* d : drops) {
        counts.push_back(d->GetDropData().ItemCount);
    }
    std::sort(counts.begin(), counts.end());
    return counts;
}

TEST_F(DropsTest, PackagesSplitTheAmountIntoAtMostTenPacksAroundOneDirection) {
    struct Case {
        int32_t count, total;
        std::vector<int32_t> packs;
    };
    const std::vector<Case> cases = {
        {25, 100, {5, 10, 10}},
        {5, 100, {5}},                           // one pack of a tenth would hold it all: halved
        {30, 40, {2, 4, 4, 4, 4, 4, 4, 4}},      // a tenth of 40 is 4
        {500, 10, std::vector<int32_t>(10, 50)}, // 500 packs of 1 are too many: ten of 50
        {0, 100, {}},
    };
    const Engine::Vector3 far = NextToPlayer(-30.0f); // nobody picks these up
    for (const Case& c : cases) {
        controller->GetDrops().DropPackageItem(
            far, {.itemId = Game::ItemId::GOLD, .count = c.count, .packageTotal = c.total});
        Step(); // the first show loads the template
        const std::vector<DropMoney*> drops = MoneyDrops();
        EXPECT_EQ(SortedCounts(drops), c.packs) << c.count << " of " << c.total;
        // Every pack starts 0.3 above the point and flies within ±0.4 sector of the first.
        const float sector = 6.2831855f / static_cast<float>(std::max<size_t>(drops.size(), 1));
        for (const DropMoney* d : drops) {
            const DropData& data = d->GetDropData();
            EXPECT_FLOAT_EQ(data.Position().y, far.y + 0.3f);
            EXPECT_EQ(data.ItemId, Game::ItemId::GOLD);
            EXPECT_NEAR(glm::length(data.Direction), 1.0f, 1e-5f);
            const float cosine = glm::dot(data.Direction, drops.front()->GetDropData().Direction);
            EXPECT_GE(cosine, std::cos(std::min(0.8f * sector, 3.1415927f)) - 1e-4f);
        }
        Raise(QuarnEvent::HIDE_DROP);
        EXPECT_EQ(entities->GetEntityCount(), 0u);
    }
}

TEST_F(DropsTest, DropsBounceThenFlyToTheDiggerAndCreditExactlyWhatWasDropped) {
    Game::UserData& user = Game::UserData::Instance();
    const int32_t gold = user.Gold.Value();
    const int32_t sand = user.Sand.Value();
    controller->GetDrops().DropItem(NextToPlayer(0.8f), Game::ItemId::SAND, 7, 0.0f);
    controller->GetDrops().DropItem(NextToPlayer(-0.8f), Game::ItemId::GOLD, 5, 3.1415927f);
    Step(); // template loads; the drops appear
    ASSERT_EQ(MoneyDrops().size(), 2u);
    DropMoney* sandDrop = MoneyDrops()[0];
    EXPECT_EQ(sandDrop->GetGameObject()->GetName(), "[Entity " + std::to_string(sandDrop->Id()) + "]");
    // In the air nothing is drawn in, however close the digger is.
    for (int frames = 0; !sandDrop->IsSuck() && frames < 200; ++frames) {
        Step(1, DT);
    }
    ASSERT_TRUE(sandDrop->IsSuck());
    EXPECT_EQ(sandDrop->GetFallGroundCount(), 1) << "drawn in from its first ground contact";
    EXPECT_FLOAT_EQ(sandDrop->GetYSpeed(), 0.65f * 6.0f);
    EXPECT_EQ(sandDrop->GetSuckCharacter(), player);
    EXPECT_EQ(user.Sand.Value(), sand) << "credited on arrival, not before";

    StepUntilNoDrops(600);
    EXPECT_EQ(entities->GetEntityCount(), 0u);
    EXPECT_EQ(user.Sand.Value(), sand + 7);
    EXPECT_EQ(user.Gold.Value(), gold + 5);
    // Sand gains show on the digger too, and the two drops arrive in a random order: the gold's
    // own text is checked with a drop of its own.
    controller->GetDrops().DropItem(NextToPlayer(0.8f), Game::ItemId::GOLD, 5, 0.0f);
    Step();
    StepUntilNoDrops(600);
    EXPECT_EQ(user.Gold.Value(), gold + 10);
    EXPECT_EQ(player->GetHudText()->GetShowString(), "+5") << "the gold gain shows on the digger";

    // The frame-loop host hands the save to the writer the next frame.
    EXPECT_TRUE(user.IsDirty());
    user.Update(DT);
    user.FlushAll();
    Game::UserData onDisk;
    onDisk.Init();
    EXPECT_EQ(onDisk.Sand.Value(), sand + 7);
    EXPECT_EQ(onDisk.Gold.Value(), gold + 10);
}

} // namespace

namespace {

// A worker that counts the sand it is given.
class CountingWorker : public Engine::ComponentT<CountingWorker, BaseCharacter> {
public:
    void AddSand(int32_t value) override { sand += value; }
    int32_t sand = 0;
};

class DropsWithWorkerTest : public DropsTest {
protected:
    void SetUp() override {
        DropsTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Worker");
        go->GetTransform()->SetPosition(NextToPlayer(-10.0f)); // far outside the digger's radius
        worker = go->AddComponent<CountingWorker>();
        worker->CharacterType = CharacterType::AI;
        worker->SuckDistanceSqr = 1.0f;
        // The controller's list is how drops and searches learn of workers; the game object alone
        // would not be enough.
        controller->GetAi().push_back(worker);
    }
    void TearDown() override {
        // The list holds plain pointers, so it is emptied before the base class takes the world
        // down.
        controller->GetAi().clear();
        DropsTest::TearDown();
    }
    CountingWorker* worker = nullptr;
};

TEST_F(DropsWithWorkerTest, WorkersFetchOnlySandAndGoldLiesSpinningUntilTheDiggerComes) {
    Game::UserData& user = Game::UserData::Instance();
    const int32_t gold = user.Gold.Value();
    const Engine::Vector3 at = worker->GetTransform()->GetPosition();
    controller->GetDrops().DropItem(at, Game::ItemId::SAND, 3, 0.0f);
    controller->GetDrops().DropItem(at, Game::ItemId::GOLD, 4, 0.0f);
    Step();
    ASSERT_EQ(MoneyDrops().size(), 2u);
    DropMoney* goldDrop = MoneyDrops()[1];
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(at, 10.0f), MoneyDrops()[0]);
    Step(60 * 10, DT);
    EXPECT_EQ(worker->sand, 3) << "the worker's bag gets the sand";
    ASSERT_EQ(MoneyDrops().size(), 1u) << "gold is only ever collected by the digger";
    EXPECT_TRUE(goldDrop->IsOnGround());
    EXPECT_EQ(goldDrop->GetFallGroundCount(), 4) << "three bounces, then it lies";
    EXPECT_FLOAT_EQ(goldDrop->GetTransform()->GetPosition().y, 0.0f);
    // Lying gold spins in the shaders: its transform stays, its renderer turns.
    const Engine::Quaternion before = goldDrop->GetTransform()->GetRotation();
    auto* model = goldDrop->GetGameObject()->GetComponentInChildren<Engine::MeshRenderer>();
    ASSERT_NE(model, nullptr);
    const Engine::Spin spin = model->GetSpin();
    EXPECT_FLOAT_EQ(spin.radiansPerSecond, DropMoney::SPIN_SPEED * Engine::Math::DEG2RAD);
    Step(30, DT);
    EXPECT_EQ(goldDrop->GetTransform()->GetRotation(), before);
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(at, 10.0f), nullptr);

    // The digger walks up; the drop chases it a fixed step every sixtieth of a second, so a frame
    // of 1/30 s flies two steps. It flies on turned as far as it was shown spinning.
    player->GetTransform()->SetPosition(at + Engine::Vector3(1.0f, 0.0f, 0.0f));
    Step(1, DT);
    ASSERT_TRUE(goldDrop->IsSuck());
    EXPECT_FALSE(model->GetSpin().IsOn());
    const Engine::Quaternion shown = spin.TurnAt(Engine::Time::GetTime()) * before;
    EXPECT_GT(std::abs(glm::dot(goldDrop->GetTransform()->GetRotation(), shown)), 0.9999f);
    EXPECT_LT(std::abs(glm::dot(goldDrop->GetTransform()->GetRotation(), before)), 0.999f);
    const Engine::Vector3 p0 = goldDrop->GetTransform()->GetPosition();
    Step(1, 1.0f / 30.0f);
    EXPECT_NEAR(glm::length(goldDrop->GetTransform()->GetPosition() - p0), 2 * DropMoney::SUCK_STEP, 1e-4f);
    player->GetTransform()->SetPosition(at + Engine::Vector3(4.0f, 0.0f, 0.0f)); // walks on
    StepUntilNoDrops(600);
    EXPECT_EQ(user.Gold.Value(), gold + 4);
    EXPECT_EQ(worker->sand, 3);
}

TEST_F(DropsTest, NearestSandSkipsClaimedDropsAndKeepsTheEarlierOnATie) {
    const Engine::Vector3 far = NextToPlayer(-30.0f);
    for (const float dx : {2.0f, -2.0f, 1.0f}) {
        controller->GetDrops().DropItem(far + Engine::Vector3(dx, 0.0f, 0.0f), Game::ItemId::SAND, 1, 0.0f);
    }
    controller->GetDrops().DropItem(far, Game::ItemId::GOLD, 1, 0.0f);
    Step();
    const std::vector<DropMoney*> drops = MoneyDrops();
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(far, 10.0f), drops[2]);
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(far, 1.0f), nullptr)
        << "strictly nearer than the radius";
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(far + Engine::Vector3(0.0f, 0.3f, 0.0f), 10.0f),
              drops[2]);
    // At equal distances the earlier shown wins; a drop flying to someone is skipped.
    const Engine::Vector3 between = far + Engine::Vector3(0.0f, 0.3f, 0.0f);
    drops[0]->GetTransform()->SetPosition(between + Engine::Vector3(2.0f, 0.0f, 0.0f));
    drops[1]->GetTransform()->SetPosition(between + Engine::Vector3(-2.0f, 0.0f, 0.0f));
    drops[2]->GetTransform()->SetPosition(between + Engine::Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(controller->GetDrops().GetNearestDropSand(between, 10.0f), drops[0]);
    Step(60, DT); // landed
    player->GetTransform()->SetPosition(drops[0]->GetTransform()->GetPosition());
    Step(1, DT);
    ASSERT_TRUE(drops[0]->IsSuck());
    EXPECT_NE(controller->GetDrops().GetNearestDropSand(drops[0]->GetTransform()->GetPosition(), 100.0f),
              drops[0]);
}

TEST_F(DropsTest, HideDropRemovesEveryDropWithoutCredit) {
    Game::UserData& user = Game::UserData::Instance();
    controller->GetDrops().DropPackageItem(NextToPlayer(0.5f),
                                           {.itemId = Game::ItemId::GOLD, .count = 30, .packageTotal = 40});
    controller->GetDrops().DropPackageItem(NextToPlayer(-30.0f),
                                           {.itemId = Game::ItemId::SAND, .count = 30, .packageTotal = 40});
    auto item = std::make_shared<DropData>(Kernel::UID::Get(), Game::ItemId::COIN_BAG);
    item->SetContext(Services());
    item->ItemId = Game::ItemId::COIN_BAG;
    item->SetPosition(NextToPlayer(-30.0f));
    EntityExtension::ShowDropItem(*entities, item);
    Step();
    // Run until the first drops fly to the digger, before any arrives.
    auto flying = [this] {
        const auto drops = MoneyDrops();
        return std::count_if(drops.begin(), drops.end(), [](const DropMoney* d) { return d->IsSuck(); });
    };
    for (int i = 0; i < 200 && flying() == 0; ++i) {
        Step(1, DT);
    }
    ASSERT_GT(flying(), 0);
    ASSERT_EQ(ItemDrops().size(), 1u);
    const int32_t gold = user.Gold.Value();
    const int32_t sand = user.Sand.Value();
    controller->LoadWorld(1, 1); // a world load raises "HIDE_DROP"
    EXPECT_EQ(entities->GetEntityCount(), 0u);
    Step(300, DT);
    EXPECT_EQ(entities->GetEntityCount(), 0u);
    EXPECT_EQ(user.Gold.Value(), gold);
    EXPECT_EQ(user.Sand.Value(), sand);
    // The hidden instances are reused by later drops.
    controller->GetDrops().DropItem(NextToPlayer(-30.0f), Game::ItemId::GOLD, 1, 0.0f);
    EXPECT_EQ(entities->GetEntityCount(), 1u) << "the template is loaded: the show is immediate";
}

// Neither null data nor an id absent from the entity table may show anything; each leaves its own
// message in the log. The step before the count gives a pending show the frame it would need to
// appear.
TEST_F(DropsTest, EntityShowsCheckTheirDataAndType) {
    EntityExtension::ShowDropMoney(*entities, nullptr);
    EXPECT_TRUE(log.Contains("Data is invalid."));
    EntityExtension::ShowDropMoney(*entities, std::make_shared<DropData>(Kernel::UID::Get(), 55));
    EXPECT_TRUE(log.Contains("Can not load entity id '55' from data table."));
    Step();
    EXPECT_EQ(entities->GetEntityCount(), 0u);
}

} // namespace

namespace {

using QuarnTest::DropsTest;

int32_t CountOf(const std::vector<DropMoney*>& drops, int32_t itemId, int32_t* units = nullptr) {
    int32_t n = 0;
    for (const DropMoney* d : drops) {
        if (d->GetItemId() == itemId) {
            ++n;
            if (units) {
                *units += d->GetDropData().ItemCount;
            }
        }
    }
    return n;
}

// Gold piling up far from the digger: past the cap a pack joins the nearest loose drop of its
// kind, so the number of drops stays put and no unit is lost; first rewards always show.
TEST_F(DropsTest, PacksOverTheCapJoinTheNearestLooseDropOfTheirKindAndKeepTheirValue) {
    Game::UserData& user = Game::UserData::Instance();
    const int32_t gold = user.Gold.Value();
    DropRouter& drops = controller->GetDrops();
    const Engine::Vector3 pile = NextToPlayer(-30.0f);
    const Engine::Vector3 apart = NextToPlayer(-20.0f);
    drops.DropItem(pile, Game::ItemId::GOLD, 1, 0.0f);
    drops.DropItem(pile, Game::ItemId::SAND, 1, 0.0f);
    Step(); // the templates load; later shows are immediate
    for (int i = 1; i < DropRouter::MAX_DROPS_OF_A_KIND - 1; ++i) {
        drops.DropItem(pile, Game::ItemId::GOLD, 1, 0.0f);
    }
    drops.DropItem(apart, Game::ItemId::GOLD, 1, 0.0f);
    drops.DropItem(apart, Game::ItemId::SAND, 1, 0.0f);
    ASSERT_EQ(CountOf(MoneyDrops(), Game::ItemId::GOLD), DropRouter::MAX_DROPS_OF_A_KIND);

    for (int i = 0; i < 5; ++i) {
        drops.DropItem(apart, Game::ItemId::GOLD, 2, 0.0f); // joins the one apart, in the air or not
    }
    drops.DropItem(apart, Game::ItemId::SAND, 3, 0.0f);     // sand has room of its own
    drops.DropItem(apart, Game::ItemId::GOLD, 4, 0.0f, 77); // a first reward's pack
    int32_t units = 0;
    EXPECT_EQ(CountOf(MoneyDrops(), Game::ItemId::GOLD, &units), DropRouter::MAX_DROPS_OF_A_KIND + 1);
    EXPECT_EQ(units, DropRouter::MAX_DROPS_OF_A_KIND + 10 + 4);
    EXPECT_EQ(CountOf(MoneyDrops(), Game::ItemId::SAND), 3);
    EXPECT_TRUE(drops.IsFirstDropPending(77));

    // The digger fetches the drops apart: the joined one carries the ten units thrown over the cap.
    Step(120, DT); // everything lies
    player->GetTransform()->SetPosition(apart);
    for (int i = 0;
         i < 600 && CountOf(MoneyDrops(), Game::ItemId::GOLD) > DropRouter::MAX_DROPS_OF_A_KIND - 1; ++i) {
        Step(1, DT);
    }
    EXPECT_EQ(user.Gold.Value(), gold + 1 + 10 + 4);
    EXPECT_FALSE(drops.IsFirstDropPending(77));
}

// With the pools filled at world build, throwing up to the cap and the drops' bouncing, landing
// and spinning make nothing on the heap.
TEST_F(DropsTest, FilledPoolsShowDropsUpToTheCapWithoutAllocating) {
    DropRouter& drops = controller->GetDrops();
    const Engine::Vector3 pile = NextToPlayer(-30.0f);
    for (int32_t item : {Game::ItemId::GOLD, Game::ItemId::SAND}) {
        drops.DropItem(pile, item, 1, 0.0f);
    }
    Step();                      // the templates load, as the preload does before a world is built
    controller->LoadWorld(1, 1); // hides them
    drops.Reserve(*entities);
    Step(1, DT);
    const uint64_t before = Engine::AllocationCounter::GetThisThread();
    for (int i = 0; i < DropRouter::MAX_DROPS_OF_A_KIND; ++i) {
        drops.DropItem(pile, Game::ItemId::GOLD, 1, static_cast<float>(i));
        drops.DropItem(pile, Game::ItemId::SAND, 1, static_cast<float>(i));
    }
    const uint64_t shown = Engine::AllocationCounter::GetThisThread();
    for (int i = 0; i < 120; ++i) {
        entities->Update();
    }
    EXPECT_EQ(shown - before, 0u);
    EXPECT_EQ(Engine::AllocationCounter::GetThisThread() - shown, 0u);
    EXPECT_EQ(CountOf(MoneyDrops(), Game::ItemId::GOLD), DropRouter::MAX_DROPS_OF_A_KIND);
    EXPECT_TRUE(MoneyDrops().front()->IsOnGround());
}

} // namespace
