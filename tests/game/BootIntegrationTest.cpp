// Boots the real game (the quarn program, headless, with the shipped assets) and checks what
// a player would see: the boot chain, the world, walking, the top bar, and failures.
#include "support/GameRun.h"

#include <cstdlib>
#include <gtest/gtest.h>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

TEST(BootIntegrationTest, BootChainReachesTheMainProcedureWithTheStartFormOpen) {
    TempFolder data;
    const GameRun run = RunGame(data, {});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["procedure"], "ProcedureMain");
    EXPECT_EQ(run.state["status"], "START");
    const auto& forms = run.state["forms"];
    EXPECT_NE(std::find(forms.begin(), forms.end(), "Assets/Game/UI/UIForms/StartForm.prefab"), forms.end())
        << forms.dump();
    // The boot lines, in the order the chain writes them.
    int at = run.FindLine("Editor resource mode detected.");
    EXPECT_GE(at, 0) << run.log;
    for (const char* table : {"Music", "Sound", "UIForm", "UISound", "Entity", "Hole", "Platform", "Build",
                              "Exp", "Upgrade", "Drop", "Item", "World"}) {
        EXPECT_GE(
            run.FindLine(std::string("Load data table 'Assets/Game/DataTables/") + table + ".txt' OK.", at),
            0)
            << table;
    }
    const int scene = run.FindLine("Load scene 'Assets/Game/Scenes/Game.scene' OK.", at);
    EXPECT_GT(scene, at) << run.log;
    EXPECT_GT(run.FindLine("World 1 is running", scene), scene);
}

TEST(BootIntegrationTest, ThePackBootsThroughPackageModeToTheRunningWorld) {
    TempFolder data;
    const GameRun run = RunGame(data, {"--package", std::string(QUARN_BINARY_DIR) + "/Game.pack"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const int mode = run.FindLine("Package resource mode detected.");
    ASSERT_GE(mode, 0) << run.log;
    const int init = run.FindLine("Init resources complete.", mode);
    EXPECT_GT(init, mode) << run.log;
    EXPECT_GT(run.FindLine("World 1 is running", init), init) << run.log;
    EXPECT_EQ(run.FindLine("Editor resource mode detected."), -1);
    EXPECT_EQ(run.state["status"], "START");

    const GameRun missing = RunGame(data, {"--package", (data.Path() / "none.pack").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("none.pack' does not exist"), std::string::npos) << missing.errors;
}

TEST(BootIntegrationTest, AStickHeldUpWalksTheDiggerNorthAtItsSpeed) {
    TempFolder data;
    const GameRun still = RunGame(data, {"--seconds", "1"});
    ASSERT_EQ(still.exitCode, 0) << still.errors;
    data.Write("up.json", R"([{"t": 0.2, "stick": [0, 1], "hold": 2.0}])");
    const GameRun walked = RunGame(data, {"--script", (data.Path() / "up.json").string(), "--seconds", "4"});
    ASSERT_EQ(walked.exitCode, 0) << walked.errors;
    const auto& from = still.state["player"]["pos"];
    const auto& to = walked.state["player"]["pos"];
    const double dz = to[2].get<double>() - from[2].get<double>();
    const double dx = to[0].get<double>() - from[0].get<double>();
    // MoveSpeed 4 for two seconds, less the frames spent turning to face north.
    EXPECT_GT(dz, 4.0 * 2.0 * 0.8) << walked.state["player"].dump();
    EXPECT_LT(dz, 4.0 * 2.0 * 1.05);
    EXPECT_NEAR(dx, 0.0, 0.5);
}

TEST(BootIntegrationTest, ABrokenTableStopsTheBootAndSaysWhy) {
    TempFolder data;
    TempFolder assets;
    std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/assets", assets.Path(),
                          std::filesystem::copy_options::recursive);
    assets.Write("Game/DataTables/Hole.txt", "#\tId\t#\tRes\n\t1\tbad\tnot-a-number\n");
    const GameRun run = RunGame(data, {"--assets", assets.Path().string(), "--seconds", "3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("the game could not start"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Hole"), std::string::npos) << run.errors;
    EXPECT_EQ(run.state["procedure"], "ProcedurePreload");
}

TEST(BootIntegrationTest, BadArgumentsExitWithStatusTwo) {
    TempFolder data;
    const GameRun run = RunGame(data, {"--frames", "x"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--frames needs"), std::string::npos) << run.errors;
}

TEST(BootIntegrationTest, TheTopBarShowsTheSavedProgress) {
    TempFolder data;
    // A save written the way players' saves are, through the save tool.
    const std::string save = "echo '{\"Level\":1,\"Exp\":15,\"Gold\":12345,\"Sand\":7,\"World\":1}' | '" +
                             std::string(QUARN_BINARY_DIR) + "/quarn-save' write '" +
                             (data.Path() / "user.data").string() + "'";
    ASSERT_EQ(std::system(save.c_str()), 0);
    const GameRun run = RunGame(data, {});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& bar = run.state["topBar"];
    EXPECT_EQ(bar["gold"], "12.35K") << bar.dump();
    EXPECT_EQ(bar["sand"], "7");
    EXPECT_EQ(bar["level"], "1");
    EXPECT_EQ(bar["world"], "WORLD 1");
}

TEST(BootIntegrationTest, TheLoadingMaskCoversTheBootAndFadesAfterTheWorldIsBuilt) {
    TempFolder data;
    // The world is built a few frames into the run (the loads take a frame each); the mask is
    // opaque from the boot on, stays opaque for the 0.5 s fade-in and fades out over 0.3 s.
    const GameRun built = RunGame(data, {"--frames", "8"});
    ASSERT_EQ(built.exitCode, 0) << built.errors;
    ASSERT_EQ(built.state["status"], "START");
    EXPECT_TRUE(built.state["loading"]["active"]);
    EXPECT_FLOAT_EQ(built.state["loading"]["alpha"].get<float>(), 1.0f);

    const GameRun fading = RunGame(data, {"--seconds", "0.75"});
    EXPECT_TRUE(fading.state["loading"]["active"]);
    EXPECT_GT(fading.state["loading"]["alpha"].get<float>(), 0.0f);
    EXPECT_LT(fading.state["loading"]["alpha"].get<float>(), 1.0f);

    const GameRun playing = RunGame(data, {});
    EXPECT_FALSE(playing.state["loading"]["active"]);
}

} // namespace
