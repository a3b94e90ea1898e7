// Boots the real game (the quarn program, headless, with the shipped assets) and checks what
// a player would see: the boot chain, the world, walking, the top bar, and failures.
#include "support/GameRun.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// A shipped asset's bytes (`relative` to the asset folder).
std::string ReadShipped(const std::string& relative);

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
    // The pack's build info and default dictionary are read once it is open.
    EXPECT_EQ(run.FindLine("can not be found or empty"), -1) << run.log;
    EXPECT_EQ(run.FindLine("failure."), -1) << run.log;

    const GameRun missing = RunGame(data, {"--package", (data.Path() / "none.pack").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("none.pack' does not exist"), std::string::npos) << missing.errors;
}

// A bit flipped inside one asset of the pack stops the start with that asset's name.
TEST(BootIntegrationTest, ADamagedPackEntryStopsTheStartNamingIt) {
    TempFolder data;
    std::ifstream in(std::string(QUARN_BINARY_DIR) + "/Game.pack", std::ios::binary);
    std::string pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string table = ReadShipped("Game/DataTables/World.txt");
    const size_t at = pack.find(table.substr(0, 40));
    ASSERT_NE(at, std::string::npos) << "the world table is not stored as it is";
    pack[at + 20] ^= 0x04;
    data.Write("Damaged.pack", pack);
    const GameRun run = RunGame(data, {"--package", (data.Path() / "Damaged.pack").string()});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("World.txt"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("damaged"), std::string::npos) << run.errors;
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

std::string ReadShipped(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `table` with every data row passed through `edit` (the columns split at tabs); a row for
// which `edit` returns false is dropped.
std::string EditRows(const std::string& table, const std::function<bool(std::vector<std::string>&)>& edit) {
    std::istringstream in(table);
    std::string line, out;
    while (std::getline(in, line)) {
        std::vector<std::string> columns(1);
        for (char ch : line) {
            if (ch == '\t') {
                columns.emplace_back();
            } else {
                columns.back() += ch;
            }
        }
        const bool row = columns.size() > 1 && !columns[1].empty() &&
                         std::isdigit(static_cast<unsigned char>(columns[1][0]));
        if (row && !edit(columns)) {
            continue;
        }
        std::string joined;
        for (size_t i = 0; i < columns.size(); ++i) {
            joined += (i ? "\t" : "") + columns[i];
        }
        out += (row ? joined : line) + "\n";
    }
    return out;
}

// Every broken asset that keeps the world from starting ends the headless run with status 1
// and its reason on the boot error screen, instead of a run that says nothing or never ends.
TEST(BootIntegrationTest, BrokenWorldContentStopsTheBootWithItsReason) {
    const std::string world1 = ReadShipped("Game/WorldData/World1.asset");
    std::string overflowing = world1;
    overflowing.replace(overflowing.find("\"Pos\": [") + 8, 0, "1e999, ");
    nlohmann::json missingHole = nlohmann::json::parse(world1);
    missingHole["Holes"][0]["ConfigId"] = 999;
    // world 1 with one edit
    const auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json w = nlohmann::json::parse(world1);
        edit(w);
        return w.dump();
    };
    std::string scene = ReadShipped("Game/Scenes/Game.scene");
    scene.replace(scene.find("\"name\": \"Man\""), 14, "\"name\": \"Nobody\"");
    struct Case {
        const char* name;
        std::string file;
        std::string content; // empty with remove: the file is deleted
        bool remove;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated layout", "Game/WorldData/World1.asset", world1.substr(0, 300), false,
         "World1.asset: not valid JSON"},
        {"empty layout", "Game/WorldData/World1.asset", "", false, "World1.asset: not valid JSON"},
        {"wrong types", "Game/WorldData/World1.asset", R"({"PlayerPos": "here"})", false,
         "World1.asset: PlayerPos: expected an array of 3 numbers"},
        {"1e999", "Game/WorldData/World1.asset", overflowing, false, "number overflow"},
        {"missing World2", "Game/WorldData/World2.asset", "", true, "World2.asset"},
        {"hole id with no row", "Game/WorldData/World1.asset", missingHole.dump(), false,
         "world 1 could not be built: hole row 999 is missing"},
        {"hole Res without template", "Game/DataTables/Hole.txt",
         EditRows(ReadShipped("Game/DataTables/Hole.txt"),
                  [](std::vector<std::string>& c) {
                      c[3] = "NoSuchHole";
                      return true;
                  }),
         false, "no scene pool 'NoSuchHole'"},
        {"World.txt without row 1", "Game/DataTables/World.txt",
         EditRows(ReadShipped("Game/DataTables/World.txt"),
                  [](std::vector<std::string>& c) { return c[1] != "1"; }),
         false, "world 1 has no row in the world table"},
        {"empty Hole.txt", "Game/DataTables/Hole.txt", "", false, "hole row 1 is missing"},
        {"empty Platform.txt", "Game/DataTables/Platform.txt", "", false, "platform row"},
        {"no platforms", "Game/WorldData/World1.asset",
         edited([](nlohmann::json& w) { w["Platforms"] = nlohmann::json::array(); }), false,
         "the layout has no platforms"},
        {"BoundMin above BoundMax", "Game/WorldData/World1.asset",
         edited([](nlohmann::json& w) { std::swap(w["BoundMin"], w["BoundMax"]); }), false,
         "is not below its BoundMax"},
        {"two platforms on one point", "Game/WorldData/World1.asset",
         edited([](nlohmann::json& w) { w["Platforms"].push_back(w["Platforms"][1]); }), false,
         "two platforms have the index"},
        {"platform id with no row", "Game/WorldData/World1.asset",
         edited([](nlohmann::json& w) { w["Platforms"][0]["ConfigId"] = 9999; }), false,
         "platform row 9999 is missing"},
        {"building id with no row", "Game/WorldData/World1.asset",
         edited([](nlohmann::json& w) { w["Builds"][0]["ConfigId"] = 9999; }), false,
         "build row 9999 is missing"},
        {"a scene with nobody to play", "Game/Scenes/Game.scene", scene, false, "no root object named 'Man'"},
        {"a broken start form", "Game/UI/UIForms/StartForm.prefab",
         ReadShipped("Game/UI/UIForms/StartForm.prefab").substr(0, 200), false, "StartForm.prefab"},
        {"a cut shop form", "Game/UI/UIForms/UpgradeForm.prefab",
         ReadShipped("Game/UI/UIForms/UpgradeForm.prefab").substr(0, 400), false, "UpgradeForm.prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        TempFolder assets;
        std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/assets", assets.Path(),
                              std::filesystem::copy_options::recursive);
        if (c.remove) {
            std::filesystem::remove(assets.Path() / c.file);
        } else {
            assets.Write(c.file, c.content);
        }
        // No --seconds: a run that waits for the world would never end.
        const GameRun run = RunGame(data, {"--assets", assets.Path().string()});
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("the game could not start"), std::string::npos) << run.errors;
        EXPECT_NE(run.state.value("error", "").find(c.reason), std::string::npos) << run.state.dump();
        EXPECT_NE(run.state.value("bootScreen", "").find(c.reason), std::string::npos) << run.state.dump();
    }
}

// A save that can't be written is not passed over in silence: a notice stays on screen while
// the writes fail, and a later run that can write takes it away.
TEST(BootIntegrationTest, AProgressThatCantBeSavedIsShownOnScreen) {
    TempFolder data;
    std::filesystem::create_directories(data.Path() / "user.data" / "in-the-way");
    const GameRun blocked = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(blocked.exitCode, 0) << blocked.errors;
    EXPECT_TRUE(blocked.state["saveNotice"]) << blocked.state.dump();
    EXPECT_GE(blocked.FindLine("is a folder, not a save file"), 0) << blocked.log;
    EXPECT_GE(blocked.FindLine("Cannot write"), 0) << blocked.log;

    std::filesystem::remove_all(data.Path() / "user.data");
    const GameRun freed = RunGame(data, {"--seconds", "2"});
    EXPECT_FALSE(freed.state["saveNotice"]) << freed.state.dump();
}

TEST(BootIntegrationTest, BadArgumentsExitWithStatusTwo) {
    TempFolder data;
    const GameRun run = RunGame(data, {"--frames", "x"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--frames needs"), std::string::npos) << run.errors;
}

// An output the run could not write at its end is refused before the run starts.
TEST(BootIntegrationTest, AScreenshotThatCantBeWrittenIsRefusedAtTheStart) {
    TempFolder data;
    for (const std::string& target :
         {(data.Path() / "no-such-folder" / "shot.png").string(), data.Path().string()}) {
        SCOPED_TRACE(target);
        const GameRun run = RunGame(data, {"--screenshot", target, "--seconds", "600"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find("--screenshot can't write"), std::string::npos) << run.errors;
        EXPECT_EQ(run.FindLine("World 1 is running"), -1) << run.log;
    }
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
