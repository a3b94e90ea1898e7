// World labels on the real program: a price or level label whose place is off screen is held
// inside the screen with its arrow toward the place; one whose place is in view stays there.
#include "support/DriverLeaksIgnored.h"
#include "support/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// The screen boxes (x, y, width, height) of the texts whose object path starts with `path`.
std::vector<json> BoxesUnder(const std::filesystem::path& boxes, const std::string& path) {
    std::ifstream in(boxes);
    const json list = json::parse(in, nullptr, false);
    std::vector<json> out;
    for (const auto& text : list.is_array() ? list : json::array()) {
        if (text["path"].get<std::string>().rfind(path, 0) == 0) {
            out.push_back(text["box"]);
        }
    }
    return out;
}

bool Overlap(const json& a, const json& b) {
    const auto lo = [](const json& box, int i) { return box[i].get<double>(); };
    const auto hi = [](const json& box, int i) { return box[i].get<double>() + box[i + 2].get<double>(); };
    return lo(a, 0) < hi(b, 0) && lo(b, 0) < hi(a, 0) && lo(a, 1) < hi(b, 1) && lo(b, 1) < hi(a, 1);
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

TEST(WorldLabelIntegrationTest, ALabelHeldAtTheEdgeSlidesPastTheTradePostsBoard) {
    const QuarnTest::DriverLeaksIgnored offScreen;
    TempFolder data;
    ASSERT_TRUE(QuarnTest::WriteSaveJson(
        data, "user.data", {{"Level", 1}, {"Sand", 100000}, {"World", 1}, {"HintsDone", {1, 2, 3, 4, 5}}}));
    ASSERT_TRUE(
        QuarnTest::WriteSaveJson(data, "world1.data", {{"buildList", {{{"Index", 10001}, {"Cost", 60}}}}}));
    // Right past the trade post: it stands at the screen's left edge, where the upgrade shop's
    // level label, its place above the screen, is held.
    data.Write("walk.json", R"([{"t": 0.1, "stick": [1, 0.3], "hold": 6}])");
    const auto shot = data.Path() / "shot.png", boxes = data.Path() / "texts.json";
    const GameRun run =
        RunGame(data, {"--script", (data.Path() / "walk.json").string(), "--seconds", "4", "--size",
                       "540x1140", "--screenshot", shot.string(), "--text-boxes", boxes.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const json& label = LabelOf(run.state["builds"], UPGRADE);
    ASSERT_TRUE(label.is_object() && label["held"] && !label["inside"]) << label.dump();
    const std::vector<json> held = BoxesUnder(boxes, "BuildLayer/Level_up/UnlockLevel/");
    const std::vector<json> board = BoxesUnder(boxes, "BuildLayer/Shop/TradeSign/Board/");
    ASSERT_FALSE(held.empty());
    ASSERT_FALSE(board.empty());
    for (const json& a : held) {
        for (const json& b : board) {
            EXPECT_FALSE(Overlap(a, b)) << a.dump() << " covers the board's " << b.dump();
        }
    }
}
