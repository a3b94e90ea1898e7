#include "data/rows/DRHole.h"
#include "data/user/UserData.h"
#include "framework/datatable/DataTableComponent.h"
#include "kernel/SaveTestSupport.h"
#include "support/TestWorld.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace {

// Runs a tool of the build with `arguments`; returns standard output and standard error.
std::string Tool(const std::string& arguments, int* exitCode) {
    // The command goes through a shell, so `arguments` may contain a `<` redirection; 2>&1 puts
    // error messages into the same pipe.
    const std::string command = std::string(QUARN_BINARY_DIR) + "/" + arguments + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    // pclose waits for the tool to end, so the status is final. Exit codes run from 0 to 255, so
    // -1 can only mean an abnormal end.
    const int status = ::pclose(pipe);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class DataToolsTest : public QuarnTest::WorldTest {
protected:
    void TearDown() override {
        // The user data is one shared instance; left alone, it would carry one test's values into
        // the next.
        Game::UserData::ResetInstance();
        WorldTest::TearDown();
    }
    QuarnTest::SaveFolder folder;
};

} // namespace

TEST_F(DataToolsTest, SaveToolWritesWhatTheGameReadsAndShowsWhatTheGameWrote) {
    const std::string json =
        R"({"Level":2,"Exp":40,"Gold":7,"Sand":3,"UpgradeLevel":{"1":2},"Treasures":[11],)"
        R"("World":2,"UnLockWorld":1})";
    folder.Write("in.json", json);
    int code = 0;
    Tool("quarn-save write " + folder.File("user.data") + " < " + folder.File("in.json"), &code);
    ASSERT_EQ(code, 0);
    const std::string key = folder.Read("user.data").substr(0, 32);
    Game::UserData& user = Game::UserData::Instance();
    user.Init();
    EXPECT_EQ(user.Gold.Value(), 7);
    EXPECT_EQ(user.World.Value(), 2);
    EXPECT_EQ(user.EncryptKey(), key);
    user.AddItem(1, 1);
    user.Flush();
    EXPECT_EQ(Tool("quarn-save show " + folder.File("user.data"), &code),
              std::string(user.BuildJson()) + "\n");
    EXPECT_EQ(code, 0);
    // Writing again keeps the file's key.
    Tool("quarn-save write " + folder.File("user.data") + " < " + folder.File("in.json"), &code);
    EXPECT_EQ(folder.Read("user.data").substr(0, 32), key);
}

TEST_F(DataToolsTest, SaveToolRefusesBadInput) {
    folder.Write("bad.json", "{\"Level\":");
    folder.Write("list.json", "[1,2]");
    folder.Write("junk.data", "not a save at all, not a save at all");
    const std::pair<std::string, std::string> cases[] = {
        {"quarn-save write " + folder.File("x.data") + " < " + folder.File("bad.json"), "not JSON"},
        {"quarn-save write " + folder.File("x.data") + " < " + folder.File("list.json"), "JSON object"},
        {"quarn-save show " + folder.File("missing.data"), "cannot read"},
        {"quarn-save show " + folder.File("junk.data"), "not a readable save"},
        {"quarn-save frobnicate x", "subcommand"},
    };
    for (const auto& [command, message] : cases) {
        int code = 0;
        EXPECT_THAT(Tool(command, &code), testing::HasSubstr(message)) << command;
        EXPECT_NE(code, 0) << command;
    }
    EXPECT_FALSE(folder.Exists("x.data"));
}

TEST_F(DataToolsTest, TableToolMakesBinaryTablesTheGameReads) {
    int code = 0;
    const std::string source = std::string(QUARN_SOURCE_DIR) + "/assets/Game/DataTables/Hole.txt";
    Tool("quarn-table " + source + " " + folder.File("Hole.bytes"), &code);
    ASSERT_EQ(code, 0);
    const std::string binary = folder.Read("Hole.bytes");
    Framework::DataTableComponent tables;
    auto* table = tables.CreateDataTable<Game::DRHole>();
    ASSERT_TRUE(
        tables.ParseData(table, "Hole.bytes", std::vector<uint8_t>(binary.begin(), binary.end()), nullptr));
    EXPECT_EQ(table->GetDataRow(1)->Res(), "HoleSmall");

    // Lines count from 1 but columns from 0: the leading tab makes column 0 empty, so "many" is
    // column 4.
    folder.Write("Hole.txt", "\t1\tx\tHoleSmall\tmany\n");
    EXPECT_THAT(Tool("quarn-table " + folder.File("Hole.txt") + " " + folder.File("out.bytes"), &code),
                testing::HasSubstr("line 1 column 4: 'many' is not a 32-bit integer"));
    EXPECT_EQ(code, 1);
    // The row type follows from the file name: Hole gives DRHole, Nope gives DRNope.
    folder.Write("Nope.txt", "\t1\n");
    EXPECT_THAT(Tool("quarn-table " + folder.File("Nope.txt") + " " + folder.File("out.bytes"), &code),
                testing::HasSubstr("no row type Game.DRNope"));
    EXPECT_EQ(code, 1);
}

// A platform far beyond what the grid can index is refused by the checker, record named.
TEST_F(DataToolsTest, LayoutCheckRefusesCoordinatesBeyondTheWorld) {
    folder.Write("World1.asset",
                 R"({"PlayerPos": [0,0,0], "Platforms": [{"Pos": [0,0,0], "ConfigId": 1, "RoadType": 1},
        {"Pos": [1e9,0,0], "ConfigId": 1, "RoadType": 1}], "BoundMin": [0,0,0], "BoundMax": [1,0,1]})");
    int code = 0;
    const std::string out = Tool("quarn-layout check " + folder.File("World1.asset"), &code);
    EXPECT_NE(code, 0);
    EXPECT_THAT(out, testing::HasSubstr("Platforms[1].Pos: 1000000000 is outside the world's -500 ... 500"));
}
