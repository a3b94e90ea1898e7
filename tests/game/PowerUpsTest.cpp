#include "DropsFixture.h"

#include "data/lookups/ItemId.h"
#include "data/settings/GlobalSetting.h"
#include "engine/core/GameObject.h"
#include "game/drops/EntityExtension.h"
#include "game/holes/HoleScript.h"
#include "kernel/utils/UID.h"

using namespace Quarn;

namespace {

class PowerUpsTest : public QuarnTest::DropsTest {
protected:
    // Throws power-up `itemId` from `height` above the ground at `pos`.
    DropItem* Throw(int32_t itemId, const Engine::Vector3& pos, float height = 0.6f) {
        auto data = std::make_shared<DropData>(Kernel::UID::Get(), itemId);
        data->SetContext(Services());
        data->ItemId = itemId;
        data->ItemCount = 1;
        data->SetPosition(pos + Engine::Vector3(0.0f, height, 0.0f));
        data->Direction = {0.0f, 0.0f, 1.0f};
        EntityExtension::ShowDropItem(*entities, data);
        Step();
        return ItemDrops().empty() ? nullptr : ItemDrops().back();
    }
};

TEST_F(PowerUpsTest, APowerUpIsPickedUpOnlyOnceItHasLanded) {
    DropItem* bag = Throw(Game::ItemId::COIN_BAG, NextToPlayer(0.0f), 2.0f);
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag->GetFloatGo(), nullptr);
    const int32_t gold = Game::UserData::Instance().Gold.Value();
    // The last step both lands the bag and picks it up: the loop ends right after it and the list
    // is already empty. The bag is still read below, so the object has to outlive its place in the
    // list.
    while (!bag->IsOnGround()) {
        EXPECT_EQ(ItemDrops().size(), 1u) << "not taken in the air, even right over the digger";
        Step(1, DT);
    }
    EXPECT_TRUE(ItemDrops().empty());
    EXPECT_TRUE(bag->HasTouch());
    EXPECT_EQ(Game::UserData::Instance().Gold.Value(), gold + Engine::Math::RoundToInt(player->Atk * 15.0f));
}

TEST_F(PowerUpsTest, CoinBagGoldRoundsHalvesToEven) {
    struct Case {
        float atk;
        int32_t gold;
    };
    for (const Case c : {Case{2.5f, 38}, Case{3.5f, 52}, Case{1.0f, 15}}) {
        Game::UserData& user = Game::UserData::Instance();
        const int32_t before = user.Gold.Value();
        player->Atk = c.atk;
        controller->GetDrops().GotItem(Game::ItemId::COIN_BAG);
        EXPECT_EQ(user.Gold.Value() - before, c.gold) << c.atk;
    }
    controller->GetDrops().GotItem(Game::ItemId::GOLD); // not a power-up: nothing
    EXPECT_EQ(controller->GetDigging().GetShovelId(), 0);
}

TEST_F(PowerUpsTest, AShovelLastsItsDurationAndAnotherReplacesIt) {
    const Game::GlobalSettingValues& settings = Game::GlobalSetting::Current();
    DropItem* silver = Throw(Game::ItemId::SILVER_SHOVEL, NextToPlayer(0.5f));
    ASSERT_NE(silver, nullptr);
    Step(60, DT);
    EXPECT_TRUE(ItemDrops().empty());
    EXPECT_EQ(controller->GetDigging().GetShovelId(), Game::ItemId::SILVER_SHOVEL);
    EXPECT_FLOAT_EQ(controller->GetDigging().GetShovelLeftTime(), settings.SilverShovelDuration);

    Play(30, 1.0f); // half a minute of running game
    controller->GetDrops().GotItem(Game::ItemId::GOLD_SHOVEL);
    EXPECT_EQ(controller->GetDigging().GetShovelId(), Game::ItemId::GOLD_SHOVEL);
    EXPECT_FLOAT_EQ(controller->GetDigging().GetShovelLeftTime(), settings.GoldShovelDuration)
        << "the time restarts";
    Play(static_cast<int>(settings.GoldShovelDuration) - 1, 1.0f);
    EXPECT_EQ(controller->GetDigging().GetShovelId(), Game::ItemId::GOLD_SHOVEL);
    Play(2, 1.0f);
    EXPECT_EQ(controller->GetDigging().GetShovelId(), 0) << "back to the normal shovel";
}

TEST_F(PowerUpsTest, UntouchedPowerUpsVanishAfterTheirTimeAndBob) {
    const Game::GlobalSettingValues& settings = Game::GlobalSetting::Current();
    struct Case {
        int32_t itemId;
        float time;
    };
    for (const Case c : {Case{Game::ItemId::GOLD_SHOVEL, settings.GoldShovelDisappearTime},
                         Case{Game::ItemId::SILVER_SHOVEL, settings.SilverShovelDisappearTime},
                         Case{Game::ItemId::COIN_BAG, settings.GoldBagDisappearTime}}) {
        DropItem* item = Throw(c.itemId, NextToPlayer(-30.0f));
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->GetAutoDisappearTime(), c.time - DT);
        float highest = 0;
        const int frames = static_cast<int>(c.time / 0.5f);
        for (int i = 0; i < frames - 2; ++i) {
            Step(1, 0.5f);
            highest = std::max(highest, item->GetFloatGo()->GetTransform()->GetPosition().y);
        }
        ASSERT_EQ(ItemDrops().size(), 1u) << c.itemId;
        EXPECT_GT(highest, 0.1f);
        EXPECT_LE(highest, 0.5f + 1e-5f);
        Step(3, 0.5f);
        EXPECT_TRUE(ItemDrops().empty()) << c.itemId;
    }
    EXPECT_EQ(controller->GetDigging().GetShovelId(), 0);
}

TEST_F(PowerUpsTest, TheSilverShovelDoublesTheDiggersReachAndTheGoldOneDigsAHundredTimesHarder) {
    HoleScript* hole = nullptr;
    for (const auto& h : controller->GetHoleScripts()) {
        if (h->Available() && h->hp > 2.0f * player->Atk) {
            hole = h.get();
            break;
        }
    }
    ASSERT_NE(hole, nullptr);
    const Engine::Vector3 at = hole->GetGameObject()->GetTransform()->GetPosition();
    Engine::Transform* t = player->GetTransform();
    t->SetRotation(Engine::Math::LookRotation({1.0f, 0.0f, 0.0f}));
    // Twice the squared reach away, facing the hole: only the silver shovel gets there.
    t->SetPosition(at - Engine::Vector3(std::sqrt(2.0f * player->DigDistanceSqr), 0.0f, 0.0f));
    EXPECT_FALSE(controller->GetDigging().CanDigHole(player));
    controller->GetDrops().GotItem(Game::ItemId::SILVER_SHOVEL);
    EXPECT_TRUE(controller->GetDigging().CanDigHole(player));
    const float hp = hole->hp;
    controller->GetDigging().Dig(player);
    EXPECT_FLOAT_EQ(hole->hp, hp - player->Atk) << "the silver shovel does not dig harder";

    controller->GetDrops().GotItem(Game::ItemId::GOLD_SHOVEL);
    EXPECT_FALSE(controller->GetDigging().CanDigHole(player)) << "the gold shovel replaces the silver one";
    t->SetPosition(at - Engine::Vector3(0.5f * std::sqrt(player->DigDistanceSqr), 0.0f, 0.0f));
    ASSERT_TRUE(controller->GetDigging().CanDigHole(player));
    controller->GetDigging().Dig(player);
    EXPECT_LE(hole->hp, std::max(0.0f, hp - player->Atk - 100.0f * player->Atk) + 1e-4f);
}

} // namespace
