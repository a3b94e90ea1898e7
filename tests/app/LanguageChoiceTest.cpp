// The language button of the settings panel, on the real game: the next language applies at
// once, is kept in the setting store, and the next start speaks it.
#include "support/GameRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

TEST(LanguageChoiceTest, TheSettingsPanelSwitchesTheLanguageAtOnceAndKeepsIt) {
    TempFolder data;
    // At 1080x2280: the gear under the top bar, then the language button twice.
    data.Write("language.json", R"([
        {"t": 0.3, "pointer": "down", "x": 984, "y": 428}, {"t": 0.4, "pointer": "up", "x": 984, "y": 428},
        {"t": 1.0, "pointer": "down", "x": 740, "y": 1765}, {"t": 1.1, "pointer": "up", "x": 740, "y": 1765},
        {"t": 1.5, "pointer": "down", "x": 740, "y": 1765}, {"t": 1.6, "pointer": "up", "x": 740, "y": 1765}
    ])");
    const GameRun run = RunGame(data, {"--language", "English", "--size", "1080x2280", "--script",
                                       (data.Path() / "language.json").string(), "--seconds", "2.5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const int first = run.FindLine("The interface language is now 'ChineseSimplified'.");
    EXPECT_GE(first, 0) << run.log;
    EXPECT_GT(run.FindLine("The interface language is now 'ChineseTraditional'.", first), first) << run.log;
    std::ifstream file(data.Path() / "settings.json");
    const auto stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["Setting.Language"], "ChineseTraditional") << stored.dump();

    const GameRun again = RunGame(data, {});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_GE(again.FindLine("current language is 'ChineseTraditional'."), 0) << again.log;
}

} // namespace
