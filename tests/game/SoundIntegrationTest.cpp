// The game's sounds on the real program, headless: what a scripted dig asks to play, the
// music of the world, and what a missing or broken clip does to the boot.
#include "support/GameRun.h"

#include <gtest/gtest.h>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

int CountPlayed(const nlohmann::json& audio, int id, const std::string& group) {
    int n = 0;
    for (const auto& p : audio["played"]) {
        n += p["id"] == id && p["group"] == group ? 1 : 0;
    }
    return n;
}

TEST(SoundIntegrationTest, AScriptedDigPlaysAStrokeForEveryHitAndAChimeForEveryArrival) {
    TempFolder data;
    // As the dig test: walk up to world 1's hole at (1.4, 3.7) and dig.
    data.Write("dig.json", R"([{"t": 0.1, "stick": [0.35, 0.94], "hold": 0.55}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "dig.json").string(), "--seconds", "6"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& audio = run.state["audio"];
    EXPECT_EQ(audio["music"], "Assets/Game/Music/Music_World1.ogg");
    EXPECT_EQ(CountPlayed(audio, 1, "Music"), 1);
    double hp = -1;
    for (const auto& hole : run.state["holes"]) {
        if (std::abs(hole["pos"][0].get<double>() - 1.4) < 0.01 &&
            std::abs(hole["pos"][2].get<double>() - 3.7) < 0.01) {
            hp = hole["hp"].get<double>();
        }
    }
    ASSERT_GE(hp, 0) << run.state["holes"].dump();
    // The hole has 6 points and the digger strikes 1 a stroke.
    const int strokes = static_cast<int>(std::lround(6.0 - hp));
    EXPECT_GE(strokes, 2);
    EXPECT_EQ(CountPlayed(audio, 1, "Sound"), strokes) << audio.dump();
    // The hole gives one sand a stroke, one drop each: every sand in the bag arrived once.
    EXPECT_EQ(CountPlayed(audio, 4, "Sound"), run.state["user"]["Sand"].get<int>()) << audio.dump();
    for (const auto& p : audio["played"]) {
        if (p["id"] == 1 && p["group"] == "Sound") {
            EXPECT_EQ(p["clip"], "Assets/Game/Sounds/Sound_Dig.ogg");
        }
    }
}

TEST(SoundIntegrationTest, AMissingOrBrokenClipStopsTheBootNamingTheRowAndTheFile) {
    struct Case {
        const char* file;    // under Game/
        const char* content; // null: removed
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"Sounds/Sound_Dig.ogg", nullptr, {"row 1 of table 'Sound'", "Assets/Game/Sounds/Sound_Dig.ogg"}},
        {"Sounds/UISound_Click.ogg",
         "not a sound",
         {"row 1 of table 'UISound'", "Assets/Game/Sounds/UISound_Click.ogg", "not an Ogg Vorbis file"}},
        {"Music/Music_World2.ogg",
         "OggS but nothing after",
         {"row 2 of table 'Music'", "Assets/Game/Music/Music_World2.ogg"}},
    };
    for (const Case& c : cases) {
        TempFolder data;
        TempFolder assets;
        std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/assets", assets.Path(),
                              std::filesystem::copy_options::recursive);
        if (c.content) {
            assets.Write(std::string("Game/") + c.file, c.content);
        } else {
            std::filesystem::remove(assets.Path() / "Game" / c.file);
        }
        const GameRun run = RunGame(data, {"--assets", assets.Path().string(), "--seconds", "3"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.state["procedure"], "ProcedurePreload") << c.file;
        for (const std::string& part : c.said) {
            EXPECT_NE(run.errors.find(part), std::string::npos) << part << "\n" << run.errors;
        }
    }
}

} // namespace
