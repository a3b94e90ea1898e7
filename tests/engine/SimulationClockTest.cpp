#include "engine/core/SimulationClock.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::SimulationClock;

TEST(SimulationClockTest, FramesBecomeStepsOfASixtiethWhateverTheirLength) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> steps;
    };
    // The counts follow the total time, rounded to the nearest step. At 0.033 s a frame is worth
    // 1.98 steps: 24 frames make 47.52, so 48 steps have run, and the 25th brings just under 49.5,
    // so it adds only 1. A stall of 2 s is worth 120 steps but is cut to MAX_STEPS, and the rest
    // is dropped, not owed to the next frame.
    const Case cases[] = {
        {"60 a second", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, {1, 1, 1, 1}},
        {"30 a second", {1 / 30.0f, 1 / 30.0f, 1 / 30.0f}, {2, 2, 2}},
        {"20 a second", {0.05f, 0.05f}, {3, 3}},
        {"a 60-frame screen that jitters", {0.0163f, 0.0171f, 0.0158f, 0.0175f, 0.0166f}, {1, 1, 1, 1, 1}},
        {"frames a hair short of 1/30 carry the rest",
         {0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f,
          0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f,
          0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f, 0.033f},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2}},
        {"a 120-frame screen", {1 / 120.0f, 1 / 120.0f, 1 / 120.0f, 1 / 120.0f}, {1, 0, 1, 0}},
        {"a stall is not caught up in a burst", {2.0f, 1 / 60.0f}, {SimulationClock::MAX_STEPS, 1}},
        {"time never runs back", {-1.0f, 1 / 60.0f}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A new clock per case, because the remainder carries over between calls.
        SimulationClock clock;
        std::vector<int> steps;
        for (float frame : c.frames) {
            steps.push_back(clock.Advance(frame));
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(SimulationClockTest, AMinuteOfAnyFrameRateIsThreeThousandSixHundredSteps) {
    // Down to four frames a second, where a frame holds the most steps it may.
    for (const int fps : {4, 5, 8, 12, 24, 30, 45, 60, 90, 144}) {
        SimulationClock clock;
        int steps = 0;
        for (int frame = 0; frame < 60 * fps; ++frame) {
            steps += clock.Advance(1.0f / static_cast<float>(fps));
        }
        EXPECT_NEAR(steps, 3600, 1) << fps << " frames a second";
    }
}
