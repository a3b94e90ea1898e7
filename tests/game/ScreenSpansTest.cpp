#include "game/buildings/ScreenCards.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Quarn::ScreenBox;
using Quarn::ScreenSpans;

// A box 0.1 high (and wide) about its centre: what a label or a card takes on screen.
ScreenBox At(float x, float y) {
    return {{x - 0.05f, y - 0.05f}, {x + 0.05f, y + 0.05f}};
}

// Where a mark of half height 0.05 (clearance 0.01) goes up or down along a side when boxes
// stand in its band: its own place while free, else just past the nearer blocking box, never
// into another box nor out of the margins 0.1..0.9.
TEST(ScreenSpansTest, AMarkGoesToTheNearestFreePlaceAlongItsEdge) {
    struct Case {
        const char* what;
        std::vector<ScreenBox> boxes;
        float wanted;
        bool found;
        float at;
    };
    const Case cases[] = {
        {"nothing in the way", {}, 0.5f, true, 0.5f},
        {"a box across the band elsewhere", {At(0.9f, 0.5f)}, 0.5f, true, 0.5f},
        {"covered a little from above: down", {At(0.1f, 0.58f)}, 0.5f, true, 0.47f},
        {"covered a little from below: up", {At(0.1f, 0.42f)}, 0.5f, true, 0.53f},
        {"the nearer way out runs into another box: the other way",
         {At(0.1f, 0.56f), At(0.1f, 0.40f)},
         0.5f,
         true,
         0.67f},
        {"below would leave the margins: up", {At(0.1f, 0.15f)}, 0.15f, true, 0.26f},
        {"no room anywhere",
         {At(0.1f, 0.2f), At(0.1f, 0.4f), At(0.1f, 0.6f), At(0.1f, 0.8f)},
         0.5f,
         false,
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenSpans taken;
        for (const ScreenBox& b : c.boxes) {
            taken.Add(b, 1, 0.05f, 0.15f); // a mark held at the left side, x 0.05..0.15
        }
        float at = c.wanted;
        ASSERT_EQ(taken.NearestFree(c.wanted, 0.05f, 0.01f, 0.1f, 0.9f, at), c.found);
        if (c.found) {
            EXPECT_NEAR(at, c.at, 1e-3f);
        }
    }
}

} // namespace
