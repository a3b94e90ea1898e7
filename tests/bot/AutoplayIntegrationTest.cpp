// The bot on the real program: it plays from a fresh save through the joystick, logs its
// decisions and the economy, and plays the same game every time with the same seed.
#include "support/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> CsvLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// `dt`: the frame's length; the default step when empty.
GameRun Autoplay(const TempFolder& data, const std::string& seed, const std::string& seconds,
                 const std::string& dt = "") {
    std::vector<std::string> args{"--autoplay",
                                  "--seed",
                                  seed,
                                  "--seconds",
                                  seconds,
                                  "--economy",
                                  (data.Path() / "economy.csv").string()};
    if (!dt.empty()) {
        args.insert(args.end(), {"--dt", dt});
    }
    return RunGame(data, args);
}

TEST(AutoplayIntegrationTest, FromAFreshSaveTheBotDigsAndLogsItsDecisionsAndTheEconomy) {
    TempFolder data;
    const GameRun run = Autoplay(data, "3", "60");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(run.state["bot"]["sandDug"].get<int>(), 0) << run.state["bot"].dump();
    EXPECT_GE(run.FindLine("Bot 0.00: dig at"), 0) << "the first decision is the nearest hole";
    const std::vector<std::string> rows = CsvLines(ReadFile(data.Path() / "economy.csv"));
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0].rfind("time,world,level,exp,gold,sand,", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1].rfind("0,1,1,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[6].rfind("50,1,", 0), 0u) << "a row every 10 s of game time: " << rows[6];
}

// The bot tells the sand a storage hands over and the sand it trades from the sand it digs by the
// zone it stands in: that zone has to be as wide as the game's, or a storage's sand counts as dug.
TEST(AutoplayIntegrationTest, SandFromAStorageAndFromTradesIsNotCountedAsDug) {
    TempFolder data;
    const GameRun run = Autoplay(data, "1", "760");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& bot = run.state["bot"];
    EXPECT_GT(bot["sandFromBuildings"].get<int>(), 0) << bot.dump();
    EXPECT_GT(bot["sandTraded"].get<int>(), 0) << bot.dump();
}

TEST(AutoplayIntegrationTest, TheSameSeedPlaysTheSameGame) {
    TempFolder first, second;
    const GameRun a = Autoplay(first, "11", "45");
    const GameRun b = Autoplay(second, "11", "45");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(a.state.dump(), b.state.dump());
    EXPECT_EQ(ReadFile(first.Path() / "economy.csv"), ReadFile(second.Path() / "economy.csv"));
}

TEST(AutoplayIntegrationTest, ThirtyOrTwentyFramesASecondPlayTheSameGameStepForStep) {
    TempFolder sixty;
    const GameRun reference = Autoplay(sixty, "5", "60");
    ASSERT_EQ(reference.exitCode, 0) << reference.errors;
    for (const char* dt : {"0.033", "0.05"}) {
        TempFolder slower;
        const GameRun run = Autoplay(slower, "5", "60", dt);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // Everything but what the last drawn frame cost.
        nlohmann::json state = run.state, expected = reference.state;
        for (const char* cost : {"frame", "render"}) {
            state.erase(cost);
            expected.erase(cost);
        }
        EXPECT_EQ(state.dump(), expected.dump()) << "--dt " << dt;
        EXPECT_EQ(ReadFile(slower.Path() / "economy.csv"), ReadFile(sixty.Path() / "economy.csv"))
            << "--dt " << dt;
    }
}

TEST(AutoplayIntegrationTest, TheEconomyLogNeedsTheBot) {
    TempFolder data;
    const GameRun run = RunGame(data, {"--economy", (data.Path() / "e.csv").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--economy needs --autoplay"), std::string::npos) << run.errors;
}

} // namespace
