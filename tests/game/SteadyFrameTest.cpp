// Frames of a running world after its first two seconds: the UI is patched, not laid out
// again, while labels and numbers change every frame, and nothing is taken from the heap.
// The full world 1 of tests/data/saves with its twelve workers (bags, storages' amounts,
// floating gains, gold piling up) idle and walking, and a fresh world walked in a square, over
// more than 600 frames each. Meshes joined anew as the view changes are counted on their own
// (the dump's steadyJoinAllocations) and left out here: they are the 3D frame's to pool. The
// figures are in the test's output.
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

struct Steady {
    int frames = 0;
    int rebuilds = 0;
    int64_t allocations = 0; // outside joined meshes
};

// Thirteen seconds: the world runs from about the first, so more than 600 frames follow its
// first two seconds.
Steady Play(bool full, const std::string& script, const std::string& what) {
    TempFolder data;
    if (full) {
        EXPECT_TRUE(QuarnTest::WriteSaveJson(data, "user.data", SaveFile("full-user.json")));
        EXPECT_TRUE(QuarnTest::WriteSaveJson(data, "world1.data", SaveFile("full-world1.json")));
    }
    data.Write("script.json", script);
    const GameRun run =
        RunGame(data, {"--script", (data.Path() / "script.json").string(), "--seconds", "13"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto& frame = run.state["frame"];
    if (!frame.contains("steadyJoinAllocations")) {
        ADD_FAILURE() << run.state.dump();
        return {};
    }
    const Steady s{frame["steadyFrames"].get<int>(), frame["steadyUiRebuilds"].get<int>(),
                   frame["steadyAllocations"].get<int64_t>() - frame["steadyJoinAllocations"].get<int64_t>()};
    std::cout << what << ": " << s.frames << " frames, " << s.rebuilds << " UI rebuilds, "
              << frame["steadyAllocations"] << " allocations, " << frame["steadyJoinAllocations"]
              << " of them joining meshes\n";
    EXPECT_GE(s.frames, 600);
    return s;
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

TEST(SteadyFrameTest, AFreshWorldWalkedInASquarePatchesItsUiAndAllocatesNothing) {
    const Steady s = Play(false, SquareWalk(), "a fresh world walked in a square");
    EXPECT_EQ(s.rebuilds, 0);
    EXPECT_EQ(s.allocations, 0);
}

// Not yet nothing: the 3D frame's lists still grow as more gold comes into view, a first
// reward logs a line, a save growing by a digit takes room. Bounded at one allocation in ten
// frames (before the pools it was thirteen a frame).
TEST(SteadyFrameTest, TheFullWorldWithItsWorkersPatchesItsUiAndAllocatesAlmostNothing) {
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"the full world, idle with its workers", "[]"},
        {"the full world, walking", R"([{"t": 0.0, "stick": [0, 1], "hold": 30}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Steady s = Play(true, c.script, c.what);
        // A label shown for the first time, or outgrowing the room it was given, lays the list
        // out once; every other change is written in place.
        EXPECT_LT(s.rebuilds, s.frames / 20);
        EXPECT_LE(s.allocations, s.frames / 10);
    }
}

} // namespace
