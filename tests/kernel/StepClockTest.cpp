/*
 * Checks that frame times turn into whole ticks of a sixtieth of a second, with the unused rest
 * carried into the next frame. The rest is state inside the clock, so a new clock is made for each
 * case and frame rate.
 */
#include "kernel/utils/StepClock.h"

#include <gtest/gtest.h>

#include <vector>

using Kernel::StepClock;

TEST(StepClockTest, FramesBecomeTicksOfASixtiethWhateverTheirLength) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> ticks;
    };
    // A half frame yields 0 and leaves half a tick, which the next one completes. A stall of 2 s
    // would be 120 ticks but is cut to MAX_TICKS, and the surplus is dropped, so the following
    // frame gives 1.
    const Case cases[] = {
        {"60 a second", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, {1, 1, 1, 1}},
        {"30 a second", {1 / 30.0f, 1 / 30.0f, 1 / 30.0f}, {2, 2, 2}},
        {"20 a second", {0.05f, 0.05f}, {3, 3}},
        {"frames a little longer carry the rest", {0.0167f, 0.0167f, 0.0167f}, {1, 1, 1}},
        {"half frames", {1 / 120.0f, 1 / 120.0f, 1 / 120.0f, 1 / 120.0f}, {0, 1, 0, 1}},
        {"a stall is not paid off in a burst", {2.0f, 1 / 60.0f}, {StepClock::MAX_TICKS, 1}},
        {"time never runs back", {-1.0f, 1 / 60.0f}, {0, 1}},
    };
    for (const Case& c : cases) {
        StepClock clock;
        std::vector<int> ticks;
        for (float frame : c.frames) {
            ticks.push_back(clock.Advance(frame));
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
}

TEST(StepClockTest, AMinuteOfAnyFrameRateIsThreeThousandSixHundredTicks) {
    for (const int fps : {24, 30, 45, 60, 90, 144}) {
        StepClock clock;
        int ticks = 0;
        for (int frame = 0; frame < 60 * fps; ++frame) {
            ticks += clock.Advance(1.0f / static_cast<float>(fps));
        }
        // Values such as 1/24 are not exact in float, so the sum may end just beside a tick
        // boundary.
        EXPECT_NEAR(ticks, 3600, 1) << fps << " frames a second";
    }
}
