// The first-time hints on the real program: each shows on a fresh save, goes once its action is
// done and stays gone after a restart; a mark whose point is off screen is held at the edge.
#include "support/GameRun.h"

#include <gtest/gtest.h>

using nlohmann::json;
using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

GameRun Play(const TempFolder& data, const json& script, double seconds) {
    data.Write("script.json", script.dump());
    return RunGame(
        data, {"--script", (data.Path() / "script.json").string(), "--seconds", std::to_string(seconds)});
}

} // namespace

TEST(HintsIntegrationTest, EachHintShowsUntilItsActionIsDoneAndNeverAgain) {
    TempFolder data;
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", {{"Sand", 200}}));
    const GameRun fresh = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.errors;
    EXPECT_EQ(fresh.state["hint"]["name"], "drag");

    // A first push: the digger moves, and the nearest hole is marked.
    const GameRun moved = Play(data, json::array({{{"t", 0.1}, {"stick", {-1, 0}}, {"hold", 0.5}}}), 2.5);
    ASSERT_EQ(moved.exitCode, 0) << moved.errors;
    EXPECT_EQ(moved.state["hint"]["name"], "dig");
    EXPECT_TRUE(moved.state["hint"]["inside"]);

    // Up to the hole at (1.4, 3.7) and a stroke: with the sand held, the cheapest platform is next.
    const GameRun dug = Play(data, json::array({{{"t", 0.1}, {"stick", {0.35, 0.94}}, {"hold", 0.55}}}), 4);
    ASSERT_EQ(dug.exitCode, 0) << dug.errors;
    EXPECT_EQ(dug.state["hint"]["name"], "buy");
    EXPECT_EQ(QuarnTest::ReadSave(data.Path() / "user.data")["HintsDone"], json::array({1, 2}));

    const GameRun restarted = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    EXPECT_EQ(restarted.state["hint"]["name"], "buy") << "the drag and the dig stay taught";
}

TEST(HintsIntegrationTest, AMarkWhosePointIsOffScreenIsHeldAtTheEdgeWithItsArrowTowardIt) {
    TempFolder data;
    json platforms = json::array();
    for (int x = -3; x <= 3; ++x) {
        for (int z = -3; z <= 3; ++z) {
            if (std::max(std::abs(x), std::abs(z)) >= 2) {
                platforms.push_back({{"Index", x + z * 10000}, {"Cost", 1000000}});
            }
        }
    }
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "world1.data", {{"platformList", platforms}}));
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", {{"HintsDone", {1, 2, 3}}}));
    const GameRun run = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The nearest chest lies at (11.8, -1.8), off the right of the screen.
    const json& hint = run.state["hint"];
    ASSERT_EQ(hint["name"], "chest") << hint.dump();
    EXPECT_FALSE(hint["inside"]);
    EXPECT_TRUE(QuarnTest::InsideScreen(hint["viewport"])) << hint.dump();
    EXPECT_GT(hint["viewport"][0].get<double>(), 0.5);
    EXPECT_GT(hint["arrow"][0].get<double>(), 0.9) << "pointing right, toward the chest";
}
