// The road of one dig on the real program: walk to a hole, dig, and see the sand arrive in
// the top bar and in the save file.
#include "support/GameRun.h"

#include <gtest/gtest.h>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// The decrypted save, read back with the save tool.
nlohmann::json ReadSave(const std::filesystem::path& file) {
    return nlohmann::json::parse(QuarnTest::RunTool("quarn-save", {"show", file.string()}), nullptr, false);
}

TEST(DigIntegrationTest, WalkingUpToAHoleDigsItAndTheSandReachesTheTopBarAndTheSave) {
    TempFolder data;
    // World 1 has a hole at (1.4, 3.7) from the start position: head that way and stop in reach.
    data.Write("dig.json", R"([{"t": 0.1, "stick": [0.35, 0.94], "hold": 0.55}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "dig.json").string(), "--seconds", "6"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& state = run.state;
    EXPECT_TRUE(state["player"]["isDigging"]) << state["player"].dump();
    bool struck = false;
    for (const auto& hole : state["holes"]) {
        if (hole["active"] && std::abs(hole["pos"][0].get<double>() - 1.4) < 0.01 &&
            std::abs(hole["pos"][2].get<double>() - 3.7) < 0.01) {
            struck = hole["hp"].get<double>() < 6.0;
        }
    }
    EXPECT_TRUE(struck) << state["holes"].dump();
    const int sand = state["user"]["Sand"].get<int>();
    EXPECT_GT(sand, 0);
    // The game writes its saves as it quits, so the file holds what the game held.
    const nlohmann::json save = ReadSave(data.Path() / "user.data");
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["Sand"], sand);
    EXPECT_EQ(save["Gold"], state["user"]["Gold"]);
}

} // namespace
