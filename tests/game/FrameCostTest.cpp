// What a frame of the real program costs once the game runs steadily: no heap allocation
// at all, and the draw statistics the state dump reports, the same with the recording
// backend (headless) as with the GL one (off screen).
#include "support/DriverLeaksIgnored.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using QuarnTest::DriverLeaksIgnored;
using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

GameRun WalkWorldOne(const TempFolder& data, bool offscreen) {
    // Five seconds at 60 frames a second: the stick is held from the first half second on, so
    // the last 300 frames walk.
    data.Write("walk.json", R"([{"t": 0.0, "stick": [0, 1], "hold": 30}])");
    std::vector<std::string> args{"--script", (data.Path() / "walk.json").string(), "--seconds", "5"};
    if (!offscreen) {
        return RunGame(data, args);
    }
    args.push_back("--screenshot");
    args.push_back((data.Path() / "walk.png").string());
    const DriverLeaksIgnored driver;
    return RunGame(data, args);
}

TEST(FrameCostTest, AFrameOfWorldOneWalkingAllocatesNothingAndReportsItsDraws) {
    nlohmann::json headless;
    for (const bool offscreen : {false, true}) {
        SCOPED_TRACE(offscreen ? "off screen" : "headless");
        TempFolder data;
        const GameRun run = WalkWorldOne(data, offscreen);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_TRUE(run.state.contains("frame") && run.state.contains("render")) << run.state.dump();
        EXPECT_TRUE(run.state["player"]["isMove"]) << run.state["player"].dump();
        EXPECT_EQ(run.state["frame"]["count"], 300);
        EXPECT_EQ(run.state["frame"]["allocations"], 0);
        const auto& render = run.state["render"];
        EXPECT_GT(render["drawCalls"].get<int>(), 0);
        EXPECT_GE(render["instances"].get<int>(), render["drawCalls"].get<int>() / 2);
        EXPECT_GT(render["glCalls"].get<int>(), render["drawCalls"].get<int>());
        EXPECT_GT(render["triangles"].get<int>(), 0);
        if (!offscreen) {
            headless = render;
        } else {
            // Both backends go through one encoder: the same frame costs the same calls.
            EXPECT_EQ(render, headless);
        }
    }
}

} // namespace
