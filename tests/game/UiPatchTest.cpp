// The UI of a running world is patched, not laid out again, while labels and numbers change
// every frame: the full world of world 1 with its twelve workers (bags, storages' amounts,
// floating gains) and a fresh world walked in a square, over more than 600 frames after the
// first two seconds. The figures (frames, UI rebuilds, allocations) are in the test's output.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

nlohmann::json SaveFile(const std::string& name) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/tests/data/saves/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Thirteen seconds: the world runs from about the first, so more than 600 frames follow its
// first two seconds.
GameRun Play(const TempFolder& data, const std::string& script) {
    data.Write("script.json", script);
    return RunGame(data, {"--script", (data.Path() / "script.json").string(), "--seconds", "13"});
}

std::string SquareWalk() {
    std::string script = "[";
    const char* directions[] = {"[0, 1]", "[1, 0]", "[0, -1]", "[-1, 0]"};
    for (int i = 0; i < 8; ++i) {
        script += std::string(i ? "," : "") + R"({"t": )" + std::to_string(i * 1.5) + R"(, "stick": )" +
                  directions[i % 4] + R"(, "hold": 1.4})";
    }
    return script + "]";
}

TEST(UiPatchTest, ARunningWorldPatchesItsUiInPlaceOfLayingItOutAgain) {
    struct Case {
        const char* what;
        bool full;
        std::string script;
    };
    const Case cases[] = {
        {"the full world, idle with its workers", true, "[]"},
        {"the full world, walking", true, R"([{"t": 0.0, "stick": [0, 1], "hold": 30}])"},
        {"a fresh world walked in a square", false, SquareWalk()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        if (c.full) {
            ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", SaveFile("full-user.json")));
            ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "world1.data", SaveFile("full-world1.json")));
        }
        const GameRun run = Play(data, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto& frame = run.state["frame"];
        ASSERT_TRUE(frame.contains("steadyUiRebuilds")) << run.state.dump();
        const int frames = frame["steadyFrames"].get<int>();
        const int rebuilds = frame["steadyUiRebuilds"].get<int>();
        std::cout << c.what << ": " << frames << " frames, " << rebuilds << " UI rebuilds, "
                  << frame["steadyAllocations"] << " allocations\n";
        EXPECT_GE(frames, 600);
        if (c.full) {
            // A label shown for the first time, or outgrowing the room it was given, lays the
            // list out once; every other change is written in place.
            EXPECT_LT(rebuilds, frames / 20);
        } else {
            EXPECT_EQ(rebuilds, 0);
        }
    }
}

} // namespace
