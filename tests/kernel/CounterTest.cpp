/*
 * Checks a Counter that adds up steps towards a total, and the questions it answers about its
 * state. One test fills a single counter past its total, resets it and then fills it partly. The
 * other runs a table of setups, with a fresh counter of total 2 for each row, and compares the
 * counter's queries with the row's expected values.
 */
#include "kernel/counter/Counter.h"

#include <gtest/gtest.h>

#include <limits>

using Kernel::Counter;

namespace {

TEST(CounterTest, FillsToItsTotalWithoutCarryingOver) {
    Counter c(1);
    EXPECT_FALSE(c.Increase(0.4f));
    EXPECT_FALSE(c.Increase(0.4f));
    EXPECT_FLOAT_EQ(c.Current(), 0.8f);
    // The steps sum to 1.2, past the total of 1, so Current is held at exactly 1; the next check
    // can therefore use EXPECT_EQ without a float tolerance.
    EXPECT_TRUE(c.Increase(0.4f));
    EXPECT_EQ(c.Current(), 1.0f);
    EXPECT_TRUE(c.IsExceed());
    EXPECT_EQ(c.Remain(), 0.0f);
    EXPECT_EQ(c.CurrentNormalized(), 1.0f);
    c.Reset();
    EXPECT_TRUE(c.IsNotExceed());
    EXPECT_FLOAT_EQ(c.RemainNormalized(), 1.0f);
    c.Increase(0.25f);
    EXPECT_FLOAT_EQ(c.Remain(), 0.75f);
    EXPECT_FLOAT_EQ(c.CurrentNormalized(), 0.25f);
}

TEST(CounterTest, StatesAndChanges) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*setup)(Counter&);
        float current, total;
        bool exceed, finite, positiveFinite, zero;
        float remain, currentNorm, remainNorm;
    };
    // With a zero total, 0 of 0 counts as exceeded and the filled share is 1. An endless counter
    // also reports Remain 0 and share 1, yet is not exceeded.
    const Case cases[] = {
        {"endless from negative",
         [](Counter& c) {
             // A negative total reads back as infinity, so even a step of 1e30 does not end the
             // count.
             c.Redefine(-5);
             c.Increase(1e30f);
         },
         1e30f, inf, false, false, false, false, 0, 1, 0},
        {"delay by negative does nothing", [](Counter& c) { c.Delay(-2); }, 0, 2, false, true, true, false, 2,
         0, 1},
        {"delay adds", [](Counter& c) { c.Delay(1); }, 0, 3, false, true, true, false, 3, 0, 1},
        {"zero", [](Counter& c) { c.Zero(); }, 0, 0, true, true, false, true, 0, 1, 0},
        {"exceed", [](Counter& c) { c.Exceed(); }, 2, 2, true, true, true, false, 0, 1, 0},
        {"infinity",
         [](Counter& c) {
             c.Increase(1);
             // Current goes back to 0 here, dropping the 1 added just before.
             c.Infinity();
         },
         0, inf, false, false, false, false, 0, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Counter c(2);
        k.setup(c);
        EXPECT_EQ(c.Current(), k.current);
        EXPECT_EQ(c.Total(), k.total);
        EXPECT_EQ(c.IsExceed(), k.exceed);
        EXPECT_EQ(c.IsNotExceed(), !k.exceed);
        EXPECT_EQ(c.IsFinity(), k.finite);
        EXPECT_EQ(c.IsInfinity(), !k.finite);
        EXPECT_EQ(c.IsPositiveFinity(), k.positiveFinite);
        EXPECT_EQ(c.IsZero(), k.zero);
        EXPECT_EQ(c.Remain(), k.remain);
        EXPECT_EQ(c.CurrentNormalized(), k.currentNorm);
        EXPECT_EQ(c.RemainNormalized(), k.remainNorm);
    }
    Counter endless(-1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(endless.Increase(1e6f));
    }
}

} // namespace
