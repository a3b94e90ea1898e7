#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

using Engine::RenderScale;

namespace {

// Feeds `seconds` of frames of `frame` seconds each.
void Feed(RenderScale& scale, float frame, float seconds) {
    for (float t = 0; t < seconds; t += frame) {
        scale.AddFrame(frame);
    }
}

} // namespace

TEST(RenderScaleTest, ThePixelCapShrinksLargeScreensAndKeepsTheirShape) {
    struct Case {
        const char* name;
        long long cap;
        glm::ivec2 screen;
        glm::ivec2 scene;
    };
    const Case cases[] = {
        {"no cap", 0, {1081, 2399}, {1081, 2399}},
        {"a phone's full resolution", 1000000, {1081, 2399}, {671, 1490}},
        {"the same phone turned", 1000000, {2399, 1081}, {1490, 671}},
        {"a screen under the cap", 1000000, {412, 915}, {412, 915}},
        {"a cap of one pixel", 1, {300, 600}, {1, 1}},
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.SetPixelCap(c.cap);
        const glm::ivec2 scene = scale.SceneSize(c.screen.x, c.screen.y);
        EXPECT_EQ(scene, c.scene) << c.name;
        if (c.cap > 1) {
            EXPECT_LE(static_cast<long long>(scene.x) * scene.y, c.cap) << c.name;
        }
    }
}

TEST(RenderScaleTest, SlowFramesStepTheSceneDownToTheFloorAndQuickOnesBackUp) {
    RenderScale scale;
    scale.SetDynamic(true);
    Feed(scale, 1 / 60.0f, 5);
    EXPECT_EQ(scale.GetFactor(), 1.0f) << "at the top already";

    Feed(scale, 0.1f, 0.5f);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[1]) << "half a second of slow frames: one step";
    Feed(scale, 0.1f, 10);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[RenderScale::STEP_COUNT - 1]) << "never below the floor";
    const glm::ivec2 floor = scale.SceneSize(1000, 2000);
    EXPECT_EQ(floor, glm::ivec2(500, 1000));

    Feed(scale, 1 / 30.0f, 10);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[RenderScale::STEP_COUNT - 1]) << "30 a second holds";

    Feed(scale, 1 / 60.0f, RenderScale::UP_WINDOW - 0.1f);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[RenderScale::STEP_COUNT - 1]) << "not before the wait";
    Feed(scale, 1 / 60.0f, 0.5f);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[RenderScale::STEP_COUNT - 2]) << "room: one step up";
}

TEST(RenderScaleTest, AStepUpThatDoesNotHoldMakesTheNextTryWaitLonger) {
    RenderScale scale;
    scale.SetDynamic(true);
    Feed(scale, 0.1f, 0.5f); // down to step 1
    Feed(scale, 1 / 60.0f, RenderScale::UP_WINDOW);
    ASSERT_EQ(scale.GetFactor(), 1.0f);
    Feed(scale, 0.1f, 0.5f); // the full size was too much after all
    ASSERT_EQ(scale.GetFactor(), RenderScale::STEPS[1]);
    Feed(scale, 1 / 60.0f, 2 * RenderScale::UP_WINDOW - 0.1f);
    EXPECT_EQ(scale.GetFactor(), RenderScale::STEPS[1]) << "the wait doubled";
    Feed(scale, 1 / 60.0f, 0.5f);
    EXPECT_EQ(scale.GetFactor(), 1.0f);
}

TEST(RenderScaleTest, StallsAndAFixedScaleLeaveTheSizeAlone) {
    RenderScale scale;
    scale.SetDynamic(true);
    for (int i = 0; i < 20; ++i) {
        scale.AddFrame(2.0f); // the page was hidden
    }
    EXPECT_EQ(scale.GetFactor(), 1.0f);

    Feed(scale, 0.1f, 2);
    ASSERT_LT(scale.GetFactor(), 1.0f);
    scale.SetDynamic(false);
    EXPECT_EQ(scale.GetFactor(), 1.0f) << "off: the full size";
    Feed(scale, 0.1f, 2);
    EXPECT_EQ(scale.GetFactor(), 1.0f);
}
