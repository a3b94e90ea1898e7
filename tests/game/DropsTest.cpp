#include "DropsFixture.h"

#include "data/lookups/ItemId.h"
#include "data/settings/GlobalSetting.h"
#include "game/controller/QuarnEvent.h"
#include "game/drops/EntityExtension.h"
#include "game/drops/HudText.h"
#include "kernel/utils/UID.h"

#include <algorithm>
#include <cmath>

using namespace Quarn;

namespace {

using QuarnTest::DropsTest;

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
        controller->DropPackageItem(far, Game::ItemId::GOLD, c.count, c.total);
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
    controller->DropItem(NextToPlayer(0.8f), Game::ItemId::SAND, 7, 0.0f);
    controller->DropItem(NextToPlayer(-0.8f), Game::ItemId::GOLD, 5, 3.1415927f);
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
    EXPECT_EQ(player->GetHudText()->GetShowString(), "+5") << "the gold gain shows on the digger";

    // The frame-loop host writes the save the next frame.
    EXPECT_TRUE(user.IsDirty());
    user.Update(DT);
    Game::UserData onDisk;
    onDisk.Init();
    EXPECT_EQ(onDisk.Sand.Value(), sand + 7);
    EXPECT_EQ(onDisk.Gold.Value(), gold + 5);
}

} // namespace
