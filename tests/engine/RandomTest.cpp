/*
 * Checks the shared random generator: equal seeds repeat, ranges keep their bounds, and the loot
 * stream is independent of the main one. The state is static, so each test seeds it before
 * drawing.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Random;

TEST(RandomTest, SeededSequencesRepeat) {
    Random::InitState(42);
    const float a = Random::Value();
    const int b = Random::Range(0, 100);
    Random::InitState(42);
    // Exact equality is right even for the float, since the same draws are made in the same order.
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The integer range leaves out its upper bound, so only 3, 4 and 5 may come up, while the
        // float range below may touch both ends.
        const int n = Random::Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawLow |= n == 3;
        const float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, TheLootStreamDoesNotShiftWithTheMainOne) {
    auto loot = [] {
        std::vector<float> draws;
        for (int i = 0; i < 5; ++i) {
            draws.push_back(Random::Value(Random::Stream::Loot));
        }
        return draws;
    };
    Random::InitState(11);
    const std::vector<float> first = loot();
    Random::InitState(11);
    for (int i = 0; i < 100; ++i) {
        Random::Value(); // grains bouncing, workers turning
    }
    // InitState resets the loot stream too, and the hundred main draws in between don't move it.
    EXPECT_EQ(loot(), first);

    // A restart with the same salt repeats itself, wherever either stream stood.
    Random::Restart(Random::Stream::Loot, 7);
    const std::vector<float> seventh = loot();
    Random::Value();
    loot();
    Random::Restart(Random::Stream::Loot, 7);
    EXPECT_EQ(loot(), seventh);
    Random::Restart(Random::Stream::Loot, 8);
    EXPECT_NE(loot(), seventh);
    Random::InitState(12);
    // Same salt as before but seed 12 instead of 11: a restart depends on both.
    Random::Restart(Random::Stream::Loot, 7);
    EXPECT_NE(loot(), seventh) << "another seed, other loot";
}
