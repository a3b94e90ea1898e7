// The finished buildings on the real program, from saves written with the save tool: the
// trade post trades, the storage's workers fill it, the digger empties it, the generator
// fills up and stops, and every amount is still there after a restart.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

constexpr int TRADE = 10001;           // world 1's trade post
constexpr int FIRST_STORAGE = -10001;  // world 1's first storage
constexpr int SAND_GENERATOR = -19998; // world 1's sand generator; its platform is bought too

// Writes `json` as the save `file` of `data` through the save tool.
void WriteToolSave(const TempFolder& data, const std::string& file, const std::string& json) {
    data.Write(file + ".json", json);
    const std::string tool = std::string(QUARN_BINARY_DIR) + "/quarn-save";
    const std::string command = fmt::format("'{}' write '{}' < '{}'", tool, (data.Path() / file).string(),
                                            (data.Path() / (file + ".json")).string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

nlohmann::json ReadSave(const TempFolder& data, const std::string& file) {
    return nlohmann::json::parse(QuarnTest::RunTool("quarn-save", {"show", (data.Path() / file).string()}),
                                 nullptr, false);
}

const nlohmann::json& Build(const GameRun& run, int index) {
    for (const auto& b : run.state["builds"]) {
        if (b["index"] == index) {
            return b;
        }
    }
    static const nlohmann::json none;
    return none;
}

int SavedSand(const nlohmann::json& world, int index) {
    for (const auto& b : world["sandBuild"]) {
        if (b["Index"] == index) {
            return b["Value"].get<int>();
        }
    }
    return -1;
}

TEST(EconomyIntegrationTest, TheTradePostTurnsSandIntoGoldAtTheWorldsRateFasterAndFaster) {
    TempFolder data;
    WriteToolSave(data, "user.data", R"({"Level":1,"Exp":0,"Gold":0,"Sand":100000,"World":1})");
    WriteToolSave(data, "world1.data", R"({"buildList":[{"Index":10001,"Cost":60}]})");
    // Into the zone in front of the post and stay there.
    data.Write("trade.json", R"([{"t": 0.1, "stick": [0.851, 0.526], "hold": 1.86}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "trade.json").string(), "--seconds", "16"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& trade = Build(run, TRADE);
    ASSERT_EQ(trade["tradeValue"], nlohmann::json::array({5, 2})) << trade.dump();
    const int gold = run.state["user"]["Gold"].get<int>();
    const int sold = 100000 - run.state["user"]["Sand"].get<int>();
    EXPECT_EQ(sold % 5, 0) << "whole units of five sand only";
    EXPECT_EQ(gold, sold / 5 * 2) << "two gold for every five sand";
    // About 14 s in the zone: at speed 1 that is 46 steps of one unit; the speed grows 2 % a
    // step and the steps come closer.
    EXPECT_GT(trade["exchangeSpeed"].get<double>(), 2.0);
    EXPECT_GT(gold, 60);
    // Every trade threw a coin a unit, up to three, at the digger, and they chimed on landing.
    const int trades = gold / 2;
    EXPECT_GE(trade["coins"]["thrown"].get<int>(), 46) << trade.dump();
    EXPECT_LE(trade["coins"]["thrown"].get<int>(), trades);
    int chimes = 0;
    for (const auto& played : run.state["audio"]["played"]) {
        chimes += played["clip"] == "Assets/Game/Sounds/Sound_Coin.ogg";
    }
    EXPECT_GT(chimes, 0);
    // The save holds what the game holds.
    const nlohmann::json save = ReadSave(data, "user.data");
    EXPECT_EQ(save["Gold"], gold);
    EXPECT_EQ(save["Sand"], 100000 - sold);
}

TEST(EconomyIntegrationTest, TheZonesRingLightsUpWhileTheDiggerStandsInItAndDimsWhenItLeaves) {
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "walked in and out again" : "standing in the zone");
        TempFolder data;
        WriteToolSave(data, "user.data", R"({"Level":1,"Exp":0,"Gold":0,"Sand":100,"World":1})");
        WriteToolSave(data, "world1.data", R"({"buildList":[{"Index":10001,"Cost":60}]})");
        data.Write("walk.json", leaves ? R"([{"t": 0.1, "stick": [0.851, 0.526], "hold": 1.86},
                                            {"t": 2.5, "stick": [-0.851, -0.526], "hold": 1.0}])"
                                       : R"([{"t": 0.1, "stick": [0.851, 0.526], "hold": 1.86}])");
        const GameRun run =
            RunGame(data, {"--script", (data.Path() / "walk.json").string(), "--seconds", "4"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto& trade = Build(run, TRADE);
        EXPECT_EQ(trade["playerInZone"], !leaves) << trade.dump();
        EXPECT_EQ(trade["zoneLit"], !leaves) << trade.dump();
        EXPECT_GT(run.state["user"]["Gold"].get<int>(), 0) << "it was in the zone and traded";
        for (const auto& b : run.state["builds"]) {
            if (b["index"] != TRADE && b.contains("zoneLit")) {
                EXPECT_FALSE(b["zoneLit"].get<bool>()) << b.dump();
            }
        }
    }
}

TEST(EconomyIntegrationTest, AStorageGetsItsWorkersAtItsZoneAndTheyFillIt) {
    TempFolder data;
    WriteToolSave(data, "user.data",
                  R"({"Level":1,"Exp":0,"Gold":0,"Sand":0,"World":1,"UpgradeLevel":{"7":2}})");
    WriteToolSave(data, "world1.data", R"({"buildList":[{"Index":-10001,"Cost":400}]})");
    const GameRun first = RunGame(data, {"--seconds", "0.5"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_GE(first.FindLine("创建AI"), 0);
    const auto& workers = first.state["workers"];
    ASSERT_EQ(workers.size(), 2u) << "level 2 of the worker count employs two";
    for (const auto& w : workers) {
        EXPECT_EQ(w["storage"], FIRST_STORAGE);
        EXPECT_EQ(w["state"], "SEARCH");
        EXPECT_NEAR(w["pos"][0].get<double>(), -6.0, 0.01) << w.dump();
        EXPECT_NEAR(w["pos"][2].get<double>(), -7.9, 0.01) << w.dump();
    }
    // The digger stands still at the start point; the workers do the digging.
    const GameRun later = RunGame(data, {"--seconds", "90"});
    ASSERT_EQ(later.exitCode, 0) << later.errors;
    const auto& storage = Build(later, FIRST_STORAGE);
    EXPECT_GT(storage["sand"].get<double>(), 10.0) << storage.dump();
    EXPECT_EQ(storage["capacity"], 60);
    EXPECT_EQ(later.state["user"]["Sand"], 0) << "nothing reached the digger";
    EXPECT_EQ(later.state["workers"].size(), 2u) << "a restart hires the same two, not more";
    const int saved = SavedSand(ReadSave(data, "world1.data"), FIRST_STORAGE);
    EXPECT_EQ(saved, static_cast<int>(storage["sand"].get<double>()));

    // Restarted, the storage holds what it held.
    const GameRun again = RunGame(data, {"--seconds", "0.5"});
    EXPECT_GE(Build(again, FIRST_STORAGE)["sand"].get<double>(), saved);
}

TEST(EconomyIntegrationTest, WalkingIntoTheStoragesZoneEmptiesItIntoTheDiggersSand) {
    TempFolder data;
    WriteToolSave(data, "user.data", R"({"Level":1,"Exp":0,"Gold":0,"Sand":0,"World":1})");
    WriteToolSave(data, "world1.data",
                  R"({"buildList":[{"Index":-10001,"Cost":400}],"sandBuild":[{"Index":-10001,"Value":30}]})");
    // Down past the storage's east side, then west into the zone at its door.
    data.Write(
        "walk.json",
        R"([{"t": 0.1, "stick": [-0.308, -0.951], "hold": 2.16}, {"t": 2.27, "stick": [-1, 0], "hold": 0.75}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "walk.json").string(), "--seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GE(run.state["user"]["Sand"].get<int>(), 30);
    EXPECT_LT(Build(run, FIRST_STORAGE)["sand"].get<double>(), 30.0);
    EXPECT_GE(ReadSave(data, "user.data")["Sand"].get<int>(), 30);
    EXPECT_LT(SavedSand(ReadSave(data, "world1.data"), FIRST_STORAGE), 30);
}

TEST(EconomyIntegrationTest, WalkingIntoTheUpgradeShopsZoneOpensTheUpgradeForm) {
    TempFolder data;
    WriteToolSave(data, "user.data", R"({"Level":2,"Exp":40,"Gold":500,"Sand":0,"World":1})");
    WriteToolSave(data, "world1.data", R"({"buildList":[{"Index":9999,"Cost":150}]})");
    // West along the start row, then north into the zone at the shop's door.
    data.Write("walk.json",
               R"([{"t": 0.1, "stick": [-1, 0], "hold": 1.41}, {"t": 1.55, "stick": [0, 1], "hold": 0.98}])");
    const GameRun run = RunGame(data, {"--script", (data.Path() / "walk.json").string(), "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    bool open = false;
    for (const auto& form : run.state["forms"]) {
        open = open || form.get<std::string>().find("UpgradeForm") != std::string::npos;
    }
    EXPECT_TRUE(open) << run.state["forms"].dump();
}

TEST(EconomyIntegrationTest, AGeneratorFillsToItsCapacityStopsAndKeepsItAfterARestart) {
    TempFolder data;
    // Speed level 9 (4 a second), capacity level 1 (60): full after 15 s.
    WriteToolSave(data, "user.data",
                  R"({"Level":1,"Exp":0,"Gold":0,"Sand":0,"World":1,"UpgradeLevel":{"8":9}})");
    WriteToolSave(
        data, "world1.data",
        R"({"buildList":[{"Index":-19998,"Cost":600}],"platformList":[{"Index":-19998,"Cost":1000000}]})");
    const GameRun half = RunGame(data, {"--seconds", "6"});
    ASSERT_EQ(half.exitCode, 0) << half.errors;
    const double early = Build(half, SAND_GENERATOR)["sand"].get<double>();
    EXPECT_GT(early, 10.0);
    EXPECT_LT(early, 60.0);
    const GameRun full = RunGame(data, {"--seconds", "25"});
    const auto& generator = Build(full, SAND_GENERATOR);
    EXPECT_EQ(generator["sand"], 60.0) << generator.dump();
    EXPECT_EQ(generator["capacity"], 60);
    EXPECT_EQ(SavedSand(ReadSave(data, "world1.data"), SAND_GENERATOR), 60);
    const GameRun restarted = RunGame(data, {"--seconds", "0.5"});
    EXPECT_EQ(Build(restarted, SAND_GENERATOR)["sand"], 60.0);
}

// Every upgrade type at a level whose value the tests choose, read back from the running game.
// Level 2 and 3 rows put the rounding cases on halves and just under whole numbers.
TEST(EconomyIntegrationTest, EveryUpgradeTypeChangesWhatItNamesWithItsRounding) {
    TempFolder assets;
    std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/assets", assets.Path(),
                          std::filesystem::copy_options::recursive);
    std::string rows = "#\tUpgrades with chosen values\n#\tId\t#\tName\tLevel\tType\tValue\tCost\n";
    const char* values[9][3] = {{"1", "7", "9"},     {"2", "3", "4"},     {"1.5", "2.25", "3"},
                                {"1", "6", "8"},     {"5", "2.5", "3.5"}, {"60", "2.9", "80.99"},
                                {"1", "3.9", "4.5"}, {"1", "1.75", "3"},  {"60", "2.5", "3.5"}};
    for (int type = 1; type <= 9; ++type) {
        for (int level = 1; level <= 3; ++level) {
            rows += fmt::format("\t{}\tt{}\tT\t{}\t{}\t{}\t10\n", type * 100 + level, type, level, type,
                                values[type - 1][level - 1]);
        }
    }
    assets.Write("Game/DataTables/Upgrade.txt", rows);
    struct Case {
        int level;
        double atk, suckSqr, workerSpeed, workerAtk;
        int bag, storageCapacity, workers;
        double generatorSpeed;
        int generatorCapacity;
    };
    // 2.5 -> 2 and 3.5 -> 4 (bags, generator capacities: halves to even), 2.9 -> 2 and 80.99 -> 80
    // (storage capacities: toward zero), 3.9 -> 3 and 4.5 -> 4 workers (down).
    const Case cases[] = {{2, 7, 9, 2.25, 6, 2, 2, 3, 1.75, 2}, {3, 9, 16, 3, 8, 4, 80, 4, 3, 4}};
    for (const Case& c : cases) {
        TempFolder data;
        WriteToolSave(
            data, "user.data",
            fmt::format(R"({{"Level":1,"Exp":0,"Gold":0,"Sand":0,"World":1,"UpgradeLevel":{{"1":{0},"2":{0},)"
                        R"("3":{0},"4":{0},"5":{0},"6":{0},"7":{0},"8":{0},"9":{0}}}}})",
                        c.level));
        WriteToolSave(data, "world1.data",
                      R"({"buildList":[{"Index":-10001,"Cost":400},{"Index":-19998,"Cost":600}],)"
                      R"("platformList":[{"Index":-19998,"Cost":1000000}]})");
        const GameRun run = RunGame(data, {"--assets", assets.Path().string(), "--seconds", "0.5"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto& player = run.state["player"];
        EXPECT_DOUBLE_EQ(player["atk"].get<double>(), c.atk) << c.level;
        EXPECT_DOUBLE_EQ(player["suckDistanceSqr"].get<double>(), c.suckSqr) << c.level;
        const auto& workers = run.state["workers"];
        ASSERT_EQ(workers.size(), static_cast<size_t>(c.workers)) << c.level;
        for (const auto& w : workers) {
            EXPECT_DOUBLE_EQ(w["moveSpeed"].get<double>(), c.workerSpeed) << c.level;
            EXPECT_DOUBLE_EQ(w["atk"].get<double>(), c.workerAtk) << c.level;
            EXPECT_EQ(w["FullSandCount"], c.bag) << c.level;
        }
        EXPECT_EQ(Build(run, FIRST_STORAGE)["capacity"], c.storageCapacity) << c.level;
        EXPECT_DOUBLE_EQ(Build(run, SAND_GENERATOR)["addSpeed"].get<double>(), c.generatorSpeed) << c.level;
        EXPECT_EQ(Build(run, SAND_GENERATOR)["capacity"], c.generatorCapacity) << c.level;
    }
}

} // namespace
