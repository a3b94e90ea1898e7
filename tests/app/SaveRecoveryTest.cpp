// Boots the real game on saves it can't use as they are: it must start, put the value right,
// keep a copy of the save as it was and tell the player once.
#include "support/GameRun.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using QuarnTest::GameRun;
using QuarnTest::ReadSave;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;
using QuarnTest::WriteSaveJson;

namespace {

// The copies of unreadable or damaged saves in `folder`.
int BadCopies(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        count += name.size() > 4 && name.compare(name.size() - 4, 4, ".bad") == 0;
    }
    return count;
}

// One past the highest world of the shipped world table.
int FirstWorldWithoutARow() {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/DataTables/World.txt");
    std::string line;
    int highest = 0;
    while (std::getline(in, line)) {
        std::istringstream columns(line);
        std::string skip, id;
        if (std::getline(columns, skip, '\t') && std::getline(columns, id, '\t') && !id.empty() &&
            std::isdigit(static_cast<unsigned char>(id[0]))) {
            highest = std::max(highest, std::stoi(id));
        }
    }
    return highest + 1;
}

void ExpectKeptAsideAndTold(const TempFolder& data, const GameRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["status"], "START") << run.state.dump();
    EXPECT_EQ(BadCopies(data.Path()), 1);
    EXPECT_TRUE(run.state["saveKeptAsideNotice"]) << run.state.dump();
}

// A world the game can't build, whatever its number, is left for world 1; the save is kept.
TEST(SaveRecoveryTest, AWorldThatCantBeBuiltFallsBackToTheFirst) {
    for (const int world : {0, -1, 2147483647, -2147483647 - 1, FirstWorldWithoutARow()}) {
        SCOPED_TRACE(world);
        TempFolder data;
        ASSERT_TRUE(WriteSaveJson(data, "user.data", {{"Exp", 15}, {"Gold", 321}, {"World", world}}));
        const GameRun run = RunGame(data, {"--seconds", "2"});
        if (run.exitCode == 0 && run.state["user"]["World"] == world) {
            continue; // a world the game has learnt to build since
        }
        ExpectKeptAsideAndTold(data, run);
        EXPECT_EQ(run.state["user"]["World"], 1);
        EXPECT_EQ(run.state["user"]["Gold"], 321); // nothing else is lost
        EXPECT_EQ(ReadSave(data.Path() / "user.data")["World"], 1);
        // The next start finds nothing wrong.
        const GameRun again = RunGame(data, {"--seconds", "1"});
        ASSERT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_FALSE(again.state["saveKeptAsideNotice"]);
        EXPECT_EQ(BadCopies(data.Path()), 1);
    }
}

// A value no play can reach is put right, and the save as it was is kept aside first.
TEST(SaveRecoveryTest, ValuesOutOfRangeArePutRightAndTheSaveKept) {
    nlohmann::json manyTreasures = nlohmann::json::array();
    for (int i = 0; i < 1000000; ++i) {
        manyTreasures.push_back(10 + i % 2);
    }
    struct Case {
        const char* name;
        nlohmann::json save;
        const char* key;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"negative gold", {{"Gold", -500}}, "Gold", 0},
        {"negative sand", {{"Sand", -1}}, "Sand", 0},
        {"negative experience", {{"Exp", -1}}, "Exp", 0},
        {"a level beyond the table", {{"Level", 99999}}, "Level", 1},
        {"a level below 1", {{"Level", -3}}, "Level", 1},
        {"a million treasures", {{"Treasures", manyTreasures}}, "Treasures", {10, 11}},
        {"treasures that are none", {{"Treasures", {10, 1, 100, 10}}}, "Treasures", {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ASSERT_TRUE(WriteSaveJson(data, "user.data", c.save));
        const GameRun run = RunGame(data, {"--seconds", "1"});
        ExpectKeptAsideAndTold(data, run);
        EXPECT_EQ(run.state["user"][c.key], c.expected) << run.state["user"].dump();
    }
}

// An unreadable save or settings file is not passed over in silence.
TEST(SaveRecoveryTest, AnUnreadableSaveOrSettingsFileIsToldOnce) {
    for (const char* file : {"user.data", "world1.data", "settings.json"}) {
        SCOPED_TRACE(file);
        TempFolder data;
        data.Write(file, "this is not a save");
        const GameRun run = RunGame(data, {"--seconds", "1"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(run.state["saveKeptAsideNotice"]) << run.state.dump();
        const GameRun again = RunGame(data, {"--seconds", "1"});
        EXPECT_FALSE(again.state["saveKeptAsideNotice"]) << again.state.dump();
    }
}

// A settings file that can't be written shows the same notice as a save that can't.
TEST(SaveRecoveryTest, ASettingsFileThatCantBeWrittenIsShown) {
    TempFolder data;
    std::filesystem::create_directories(data.Path() / "settings.json.tmp" / "in-the-way");
    const GameRun run = RunGame(data, {"--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.state["saveNotice"]) << run.state.dump();
}

// Saves are the player's alone: the files 0600, the folder the game makes 0700.
TEST(SaveRecoveryTest, SavesCanBeReadOnlyByTheirOwner) {
    TempFolder data;
    const std::filesystem::path fresh = data.Path() / "fresh";
    // The bot digs and pays, so the user's and the world's saves are written.
    std::ostringstream command;
    command << "'" << QUARN_BINARY_DIR << "/quarn' --headless --autoplay --seconds 30 --data-dir '"
            << fresh.string() << "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.str().c_str()), 0);
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(fresh), 0700u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fresh)) {
        EXPECT_EQ(mode(entry.path()), 0600u) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 2);
}

} // namespace
