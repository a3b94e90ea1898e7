#include "DropsFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drops/Effect.h"
#include "game/drops/EntityExtension.h"
#include "game/drops/FollowItem.h"
#include "game/drops/HudText.h"
#include "game/drops/UpcastMotion.h"
#include "kernel/utils/UID.h"

using namespace Quarn;

namespace {

TEST(UpcastMotionTest, RisesToTheApexThenFallsToTheEnd) {
    UpcastMotion level;
    // Start and end share a height, so rise and fall take the same time: the square root of 2 * 1
    // / 10, or 0.4472 s each.
    level.SetInfo({0, 0, 0}, {4, 0, 0}, 1.0f, 10.0f);
    EXPECT_NEAR(level.GetRiseTime(), 0.4472f, 1e-4f);
    EXPECT_NEAR(level.GetFallTime(), 0.4472f, 1e-4f);
    EXPECT_NEAR(level.GetDuration(), 0.8944f, 1e-4f);
    // Half of the duration puts the point at the apex, y 1, and half way along the ground, x 2 of
    // 4.
    level.Update(0.4472136f);
    EXPECT_NEAR(level.GetPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(level.GetPosition().y, 1.0f, 1e-4f);
    EXPECT_FALSE(level.IsComplete());
    level.Update(0.4472136f);
    EXPECT_TRUE(level.IsComplete());
    EXPECT_NEAR(level.GetPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(level.GetPosition().y, 0.0f, 1e-4f);

    UpcastMotion up; // an end higher than the apex raises the apex to it
    up.SetInfo({0, 0, 0}, {0, 2, 3}, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(up.GetHeight(), 2.0f);
    // With the apex raised to 2 the rise takes the square root of 2 * 2 / 10, about 0.632 s, and
    // nothing is left to fall.
    EXPECT_NEAR(up.GetRiseTime(), std::sqrt(0.4f), 1e-5f);
    EXPECT_FLOAT_EQ(up.GetFallTime(), 0.0f);

    UpcastMotion straight; // no ground distance: no direction to divide by
    straight.SetInfo({1, 0, 1}, {1, 0, 1}, 0.0f, 10.0f);
    straight.Update(0.1f);
    EXPECT_TRUE(straight.IsComplete());
    EXPECT_EQ(straight.GetPosition().x, 1.0f);
    EXPECT_EQ(straight.GetPosition().z, 1.0f);
    // Zero height also gives zero rise and fall times, so y must not turn into a NaN or an
    // infinity.
    EXPECT_TRUE(std::isfinite(straight.GetPosition().y));
}

class HudTextTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("HudText");
        // Nothing hands the label to HudText, so it has to find this child by itself. The label is
        // therefore in place before the component is added and the first frame runs.
        Engine::GameObject* labelGo =
            Engine::GameObject::CreateWith<Engine::RectTransform>("Label", go->GetTransform());
        label = labelGo->AddComponent<Engine::Text>();
        text = go->AddComponent<HudText>();
        target = Engine::GameObject::Create("Digger");
        Step();
    }
    HudText* text = nullptr;
    Engine::Text* label = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST_F(HudTextTest, ASecondGainRestartsThePopUpAndStays2point2SecondsFromIt) {
    text->Show("+5", target);
    Step(60, 1.0f / 60.0f); // one second
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().y, HudText::RISE, 1e-3f);
    EXPECT_NEAR(label->GetTransform()->GetLocalScale().x, 1.0f, 1e-4f);
    text->Show("+9", target);
    EXPECT_EQ(label->GetText(), "+9");
    EXPECT_EQ(label->GetTransform()->GetLocalPosition().y, 0.0f) << "back at its start";
    Step(1, 1.0f / 60.0f);
    EXPECT_LT(label->GetTransform()->GetLocalScale().x, 0.5f) << "popping up again";
    // With the frame above this makes 121 frames, about 2.02 s after the second gain but 3.02 s
    // after the first. A hide still pending from the first gain would have struck by now.
    Step(60 * 2, 1.0f / 60.0f); // 2.0 s after the second gain (plus a frame)
    EXPECT_TRUE(text->GetGameObject()->IsActiveSelf()) << "the first pop-up's end does not hide it";
    Step(15, 1.0f / 60.0f); // 2.27 s
    EXPECT_FALSE(text->GetGameObject()->IsActiveSelf());
    EXPECT_NEAR(label->GetColor().a, 0.0f, 1e-4f);
}

using EntityMotionTest = QuarnTest::DropsTest;

TEST_F(EntityMotionTest, EffectsFollowTheirObjectAndHideAfterTheirKeepTime) {
    Engine::GameObject* follow = Engine::GameObject::Create("Followed");
    follow->GetTransform()->SetPosition({3, 0, 4});
    auto data = std::make_shared<EffectData>(Kernel::UID::Get(), 1);
    // With an object to follow, this position acts as an offset: (5, 0, 4) plus (0, 1, 0) gives
    // the (5, 1, 4) expected below.
    data->SetPosition({0, 1, 0});
    data->Follow = follow;
    EntityExtension::ShowEffect(*entities, data);
    Step(); // loads and shows
    ASSERT_EQ(entities->GetEntityCount(), 1u);
    auto* effect = dynamic_cast<Effect*>(entities->GetAllEntities()[0]->GetLogic());
    ASSERT_NE(effect, nullptr);
    follow->GetTransform()->SetPosition({5, 0, 4});
    Step(1, 0.5f);
    EXPECT_EQ(effect->GetTransform()->GetPosition(), Engine::Vector3(5, 1, 4));
    Step(4, 0.5f); // 2.5 s and a frame
    EXPECT_EQ(entities->GetEntityCount(), 1u);
    Step(1, 0.5f); // 3 s and a frame
    EXPECT_EQ(entities->GetEntityCount(), 0u);
    // Hiding must let go of the followed object. The effect is read after its entity has gone from
    // the list, which relies on the hidden object being kept.
    EXPECT_EQ(effect->GetEffectData().Follow.Get(), nullptr);
}

TEST_F(EntityMotionTest, FollowSandFliesIntoTheDigger) {
    auto follow = std::make_shared<FollowItemData>(Kernel::UID::Get(), 2);
    follow->SetContext(Services());
    follow->SetPosition(NextToPlayer(5.0f));
    EntityExtension::ShowFollowItem(*entities, follow);
    Step(1, 0.1f);
    ASSERT_EQ(entities->GetEntityCount(), 1u);
    auto* sand = dynamic_cast<FollowItem*>(entities->GetAllEntities()[0]->GetLogic());
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->GetTransform()->GetLocalScale(), Engine::Vector3(1.5f));
    Step(2, 0.1f);
    EXPECT_NEAR(sand->GetPercent(), 0.75f, 1e-4f);
    Step(1, 0.1f);
    EXPECT_EQ(entities->GetEntityCount(), 0u) << "the sand arrived after 0.4 s";
    const Engine::Vector3 end = sand->GetTransform()->GetPosition();
    EXPECT_NEAR(glm::length(end - (PlayerPos() + Engine::Vector3(0, 0.5f, 0))), 0.0f, 1e-4f);
}

} // namespace
