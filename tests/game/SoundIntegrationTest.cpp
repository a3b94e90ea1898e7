// The game's sounds on the real program, headless: what a scripted dig asks to play, the
// music of the world, and what a missing or broken clip does to the boot.
#include "support/GameRun.h"

#include <fstream>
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

namespace {

TEST(SoundIntegrationTest, TheSettingsPanelKeepsAVolumeAndAMuteAcrossARestart) {
    TempFolder data;
    // At 1080x2280: the gear under the top bar, then a drag along the music slider to its middle
    // and a tap on the sounds' switch.
    data.Write("panel.json", R"([
        {"t": 0.3, "pointer": "down", "x": 984, "y": 428}, {"t": 0.4, "pointer": "up", "x": 984, "y": 428},
        {"t": 1.0, "pointer": "down", "x": 200, "y": 965}, {"t": 1.1, "pointer": "move", "x": 300, "y": 965},
        {"t": 1.2, "pointer": "move", "x": 440, "y": 965}, {"t": 1.3, "pointer": "up", "x": 440, "y": 965},
        {"t": 1.6, "pointer": "down", "x": 825, "y": 1145}, {"t": 1.7, "pointer": "up", "x": 825, "y": 1145}
    ])");
    const GameRun panel = RunGame(
        data, {"--size", "1080x2280", "--script", (data.Path() / "panel.json").string(), "--seconds", "4"});
    ASSERT_EQ(panel.exitCode, 0) << panel.errors;
    const auto& forms = panel.state["forms"];
    EXPECT_NE(std::find(forms.begin(), forms.end(), "Assets/Game/UI/UIForms/SettingsForm.prefab"),
              forms.end())
        << forms.dump();
    const auto& groups = panel.state["audio"]["groups"];
    EXPECT_NEAR(groups["Music"]["volume"].get<double>(), 0.5, 0.02) << groups.dump();
    EXPECT_TRUE(groups["Sound"]["muted"].get<bool>()) << groups.dump();

    // The setting store on disk holds them under the keys the launch reads...
    std::ifstream file(data.Path() / "settings.json");
    const auto stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_NEAR(stored["Setting.MusicVolume"].get<double>(), 0.5, 0.02) << stored.dump();
    EXPECT_EQ(stored["Setting.SoundMuted"], true);
    EXPECT_EQ(stored["Setting.UISoundMuted"], false);

    // ...and the next start applies them before anything plays.
    const GameRun again = RunGame(data, {});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    const auto& restarted = again.state["audio"]["groups"];
    EXPECT_NEAR(restarted["Music"]["volume"].get<double>(), 0.5, 0.02) << restarted.dump();
    EXPECT_TRUE(restarted["Sound"]["muted"].get<bool>());
    EXPECT_FALSE(restarted["UISound"]["muted"].get<bool>());
    EXPECT_FLOAT_EQ(restarted["UISound"]["volume"].get<float>(), 1.0f);
}

} // namespace
