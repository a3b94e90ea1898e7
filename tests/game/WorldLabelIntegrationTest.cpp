// World labels on the real program: a price or level label whose place is off screen is held
// inside the screen with its arrow toward the place; one whose place is in view stays there.
#include "support/GameRun.h"

#include <gtest/gtest.h>

using nlohmann::json;
using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

constexpr int TRADE = 0;   // building type: east of the start, up the screen's right
constexpr int UPGRADE = 6; // building type: west of the start, up the screen's left

const json& LabelOf(const json& builds, int type) {
    for (const auto& b : builds) {
        if (b["type"] == type) {
            return b["labelPlace"];
        }
    }
    static const json none;
    return none;
}

} // namespace

TEST(WorldLabelIntegrationTest, ALabelWhosePlaceIsOffScreenIsHeldInsideWithItsArrowTowardThePlace) {
    TempFolder data;
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", {{"HintsDone", {1, 2, 3, 4, 5}}}));
    const GameRun run = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    struct Case {
        int type;
        double arrowX; // the way the place lies
    };
    for (const Case c : {Case{UPGRADE, -1.0}, Case{TRADE, 1.0}}) {
        SCOPED_TRACE(c.type);
        const json& label = LabelOf(run.state["builds"], c.type);
        ASSERT_TRUE(label.is_object()) << run.state["builds"].dump();
        EXPECT_TRUE(label["held"]);
        EXPECT_FALSE(label["inside"]);
        EXPECT_TRUE(label["arrowShown"]);
        EXPECT_TRUE(QuarnTest::InsideScreen(label["viewport"])) << label.dump();
        EXPECT_NEAR(label["arrow"][0].get<double>(), c.arrowX, 0.2);
    }
}

TEST(WorldLabelIntegrationTest, ALabelWhosePlaceIsInViewStaysAtItsPlaceWithoutArrow) {
    TempFolder data;
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", {{"HintsDone", {1, 2, 3, 4, 5}}}));
    // Up and right, to the trade post's foundation: the camera follows, the label comes into view.
    data.Write("walk.json", R"([{"t": 0.1, "stick": [0.707, 0.707], "hold": 1.7}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "walk.json").string(), "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const json& label = LabelOf(run.state["builds"], TRADE);
    ASSERT_TRUE(label.is_object()) << run.state["builds"].dump();
    EXPECT_FALSE(label["held"]) << label.dump();
    EXPECT_TRUE(label["inside"]);
    EXPECT_FALSE(label["arrowShown"]);
}
