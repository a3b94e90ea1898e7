// Treasure chests in a built world 1: the save key, the reach at which a chest opens, its
// rewards, the saved opening, hiding, and the grow-in when its platform opens.
#include "DropsFixture.h"

#include "data/rows/DRDrop.h"
#include "data/user/WorldData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/TreasureScript.h"
#include "map/records/TreasureData.h"

#include <gtest/gtest.h>

#include <map>

using Engine::Vector3;
using Quarn::TreasureData;
using Quarn::TreasureScript;

namespace {

class TreasureTest : public QuarnTest::DropsTest {
protected:
    void SetUp() override {
        DropsTest::SetUp();
        ASSERT_TRUE(QuarnTest::LoadText<Game::DRDrop>(tables, QuarnTest::ReadShippedTable("Drop")));
        chest = controller->GetTreasureScripts()[0].get(); // (11.8, -1.8): 40 gold and 40 sand
        ASSERT_EQ(chest->Data()->ScriptableData.DropId, 1);
    }
    void TearDown() override {
        Engine::Tweens::KillAll();
        DropsTest::TearDown();
    }
    // The chest's platform is bought: the controller opens it and wakes what stands on it.
    void OpenPlatform() {
        for (const auto& platform : controller->GetPlatformScripts()) {
            if (platform->Data()->Index == chest->Data()->Index) {
                controller->OnPlatformOpen(*platform->Data());
            }
        }
    }
    void PutPlayer(const Vector3& offset) {
        player->GetTransform()->SetPosition(chest->Data()->Pos + offset);
    }
    // Gold and sand in the drops now shown.
    std::map<int, int> Dropped() const {
        std::map<int, int> out;
        for (Quarn::DropMoney* d : MoneyDrops()) {
            out[d->GetDropData().ItemId] += d->GetDropData().ItemCount;
        }
        return out;
    }

    bool Walkable(Vector3 point) const { return controller->GetMapData().WalkAble(point); }

    TreasureScript* chest = nullptr;
};

TEST_F(TreasureTest, SaveKeyFloorsBothCoordinatesTowardMinusInfinity) {
    struct Case {
        Vector3 pos;
        int uid;
    };
    for (const Case& c : {Case{{12.7f, 0, -3.2f}, 12 * 10000 - 4}, Case{{-13.2f, 0, -13.2f}, -140014},
                          Case{{11.8f, 0, -1.8f}, 109998}, Case{{0, 0, 0}, 0}}) {
        Quarn::ScriptableTreasure record;
        record.Pos = c.pos;
        EXPECT_EQ(TreasureData(record).GetUid(), c.uid) << c.pos.x << ", " << c.pos.z;
    }
}

TEST_F(TreasureTest, OpensWithinReachThrowsItsRewardsIsSavedFreesItsGroundAndHides) {
    OpenPlatform();
    Play(12);                 // grown in
    PutPlayer({1.42f, 0, 0}); // 2.02 squared: out of reach
    Play(3);
    EXPECT_FALSE(chest->Data()->Rewarded);
    PutPlayer({1.4f, 0, 0}); // 1.96 squared: in reach
    Play(1);
    EXPECT_TRUE(chest->Data()->Rewarded);
    EXPECT_TRUE(Dropped().empty()) << "the lid swings first";
    Play(10); // 0.33 s: the lid is open
    EXPECT_EQ(Dropped(), (std::map<int, int>{{1, 40}, {2, 40}}));
    const int uid = chest->Data()->GetUid();
    EXPECT_TRUE(controller->GetCurrentWorldData()->GetTreasureOpened(uid));
    EXPECT_TRUE(Walkable(chest->Data()->Pos)) << "its ground is free";
    EXPECT_TRUE(chest->GetGameObject()->IsActiveSelf());
    Play(31); // a second later it is gone
    EXPECT_FALSE(chest->GetGameObject()->IsActiveSelf());
    Play(30);
    EXPECT_EQ(controller->GetCurrentWorldData()->openTreasure.Items(), std::vector<int32_t>{uid})
        << "saved once";

    // Built again, the chest is already rewarded, hidden and not in the way.
    controller->LoadWorld(1, 1);
    TreasureScript* again = controller->GetTreasureScripts()[0].get();
    EXPECT_TRUE(again->Data()->Rewarded);
    again->OnPlatformOpen();
    EXPECT_FALSE(again->GetGameObject()->IsActiveSelf());
}

TEST_F(TreasureTest, GrowsInWhenItsPlatformOpens) {
    EXPECT_FALSE(chest->GetGameObject()->IsActiveSelf()) << "its platform is closed";
    OpenPlatform();
    EXPECT_TRUE(chest->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(chest->GetGameObject()->GetTransform()->GetLocalScale(), Vector3(0.0f));
    Play(10);
    EXPECT_NEAR(chest->GetGameObject()->GetTransform()->GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(Walkable(chest->Data()->Pos)) << "it blocks its ground";
}

TEST_F(TreasureTest, AChestWithoutADropRowOpensAndVanishesEmptyHanded) {
    chest->Data()->ScriptableData.DropId = 999;
    OpenPlatform();
    Play(12);
    Engine::LogCapture log;
    PutPlayer({0.5f, 0, 0});
    Play(50);
    EXPECT_TRUE(chest->Data()->Rewarded);
    EXPECT_TRUE(Dropped().empty());
    EXPECT_FALSE(chest->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(log.ContainsPart("找不到id=999"));
}

} // namespace
