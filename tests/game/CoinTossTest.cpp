// The coins a trade post throws: each flies an arc to wherever the digger is now, lands and goes
// back on the stack; a throw with every coin in the air is left out; throwing and flying
// allocate nothing.
#include "support/TestWorld.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/buildings/CoinToss.h"

#include <gtest/gtest.h>

namespace {

using Quarn::CoinToss;

class CoinTossTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root = Engine::GameObject::Create("Coins");
        for (int i = 0; i < 2; ++i) {
            coin[i] = Engine::GameObject::Create("Coin" + std::to_string(i));
            coin[i]->GetTransform()->SetParent(root->GetTransform());
        }
        toss.Take(root);
    }
    static float Y(Engine::GameObject* go) { return go->GetTransform()->GetPosition().y; }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* coin[2] = {};
    CoinToss toss;
};

TEST_F(CoinTossTest, ACoinFliesAnArcToTheMovingDiggerAndLands) {
    EXPECT_FALSE(coin[0]->IsActiveSelf()) << "hidden until thrown";
    const Engine::Vector3 from{0, 2, 0};
    ASSERT_TRUE(toss.Throw(from));
    EXPECT_TRUE(coin[0]->IsActiveSelf());
    EXPECT_FALSE(coin[1]->IsActiveSelf());

    // Half way, aimed at where the digger is now: the middle of the line, the arc's height above.
    toss.Update(CoinToss::FLIGHT_TIME / 2, {4, 0, 0});
    const Engine::Vector3 mid = coin[0]->GetTransform()->GetPosition();
    EXPECT_NEAR(mid.x, 2.0f, 1e-4f);
    EXPECT_NEAR(mid.y, 1.0f + CoinToss::ARC_HEIGHT, 1e-4f);
    // The digger walked on: the rest of the flight follows it.
    toss.Update(CoinToss::FLIGHT_TIME / 4, {0, 0, 4});
    EXPECT_NEAR(coin[0]->GetTransform()->GetPosition().z, 3.0f, 1e-4f);
    EXPECT_NEAR(coin[0]->GetTransform()->GetPosition().x, 0.0f, 1e-4f);

    toss.Update(CoinToss::FLIGHT_TIME / 4 + 0.01f, {0, 0, 4});
    EXPECT_FALSE(coin[0]->IsActiveSelf()) << "landed";
    EXPECT_EQ(toss.InFlight(), 0u);
    EXPECT_EQ(toss.Thrown(), 1u);
}

TEST_F(CoinTossTest, EveryCoinInTheAirLeavesAThrowOutUntilOneLands) {
    ASSERT_TRUE(toss.Throw({0, 2, 0}));
    toss.Update(0.1f, {1, 0, 0});
    ASSERT_TRUE(toss.Throw({0, 2, 0}));
    EXPECT_FALSE(toss.Throw({0, 2, 0})) << "both coins are in the air";
    EXPECT_EQ(toss.InFlight(), 2u);
    toss.Update(CoinToss::FLIGHT_TIME - 0.05f, {1, 0, 0});
    EXPECT_EQ(toss.InFlight(), 1u) << "the first landed, the second is still on its way";
    EXPECT_TRUE(toss.Throw({0, 2, 0}));
    EXPECT_EQ(toss.Thrown(), 3u);

    CoinToss none; // a template without coins throws nothing and breaks nothing
    none.Take(nullptr);
    EXPECT_FALSE(none.Throw({0, 0, 0}));
    none.Update(1.0f, {0, 0, 0});
}

TEST_F(CoinTossTest, ThrowingAndFlyingAllocateNothing) {
    // Frames in between, as in the game: the engine takes in what the coins changed.
    auto trade = [this](int frames) {
        uint64_t allocated = 0;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = Engine::AllocationCounter::GetThisThread();
            toss.Throw({0, 2, 0});
            toss.Update(0.1f, {1, 0, static_cast<float>(i)});
            allocated += Engine::AllocationCounter::GetThisThread() - before;
            Step(1, 0.1f);
        }
        return allocated;
    };
    trade(10); // the first moves of each coin may make what the engine keeps of it
    EXPECT_EQ(trade(30), 0u);
    EXPECT_GT(toss.Thrown(), 10u);
}

} // namespace
