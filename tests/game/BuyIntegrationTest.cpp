// Buying the world on the real program, each run starting from saves written with the save
// tool: a platform paid on its inner square, a building at its foundation, the bridge walked
// over, the level gate and the camera tour, and payments that survive leaving and restarting.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// World 1: the platform east of the free start area, its price and the things on it.
constexpr int EAST_PLATFORM = 2;
constexpr int EAST_PRICE = 30;
constexpr int BRIDGE = 1;  // building type
constexpr int UPGRADE = 6; // building type
constexpr int WHARF = 2;   // building type

// Writes `json` as the save `name` in `folder` with the save tool.
void WriteSave(const TempFolder& folder, const std::string& name, const std::string& json) {
    folder.Write(name + ".json", json);
    const std::string command =
        fmt::format("'{}/quarn-save' write '{}' < '{}'", QUARN_BINARY_DIR, (folder.Path() / name).string(),
                    (folder.Path() / (name + ".json")).string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void WriteUser(const TempFolder& folder, int level, int exp, int sand) {
    WriteSave(folder, "user.data",
              fmt::format(R"({{"Level":{},"Exp":{},"Gold":0,"Sand":{},"World":1}})", level, exp, sand));
}

const nlohmann::json* Find(const nlohmann::json& list, const char* key, int value) {
    for (const auto& item : list) {
        if (item[key] == value) {
            return &item;
        }
    }
    return nullptr;
}

// A closed platform for sale shows its outline over the water, and no other does.
void ExpectGhostsOnExactlyThePlatformsForSale(const nlohmann::json& platforms) {
    for (const auto& p : platforms) {
        EXPECT_EQ(p["ghost"], !p["open"].get<bool>() && p["openAble"].get<bool>()) << p.dump();
    }
}

GameRun Play(const TempFolder& data, const std::string& script, double seconds) {
    data.Write("script.json", script);
    return RunGame(
        data, {"--script", (data.Path() / "script.json").string(), "--seconds", std::to_string(seconds)});
}

TEST(BuyIntegrationTest, PlatformIsPaidOnItsInnerSquareOpensAndIsWalkedOnto) {
    TempFolder data;
    WriteUser(data, 1, 0, 1000);
    // East along the road: onto the edge of the closed platform's inner square, and on.
    const GameRun run = Play(data, R"([{"t": 0.1, "stick": [1, 0], "hold": 5}])", 5.5);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json* east = Find(run.state["platforms"], "index", EAST_PLATFORM);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ((*east)["cost"], EAST_PRICE);
    EXPECT_EQ((*east)["price"], EAST_PRICE);
    EXPECT_TRUE((*east)["open"]);
    EXPECT_FALSE((*east)["label"]);
    // Its outline went with it, and the platform beyond, now for sale, shows one.
    EXPECT_FALSE((*east)["ghost"]);
    EXPECT_TRUE((*Find(run.state["platforms"], "index", EAST_PLATFORM + 1))["ghost"]);
    ExpectGhostsOnExactlyThePlatformsForSale(run.state["platforms"]);
    // The chest on it came out, and the digger walked on to the platform's far side.
    const nlohmann::json* chest = Find(run.state["treasures"], "index", EAST_PLATFORM);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE((*chest)["active"]);
    EXPECT_GT(run.state["player"]["pos"][0].get<double>(), 12.0);
    EXPECT_LE(run.state["user"]["Sand"].get<int>(), 1000 - EAST_PRICE);
}

TEST(BuyIntegrationTest, LeavingMidPaymentKeepsWhatWasPaidAcrossARestart) {
    TempFolder data;
    WriteUser(data, 1, 0, 1000);
    // A moment on the square, then back west.
    GameRun run = Play(
        data, R"([{"t": 0.1, "stick": [1, 0], "hold": 2.4}, {"t": 2.6, "stick": [-1, 0], "hold": 1}])", 5);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const int paid = (*Find(run.state["platforms"], "index", EAST_PLATFORM))["cost"].get<int>();
    EXPECT_GT(paid, 1); // several growing steps
    EXPECT_LT(paid, EAST_PRICE);
    EXPECT_EQ(run.state["user"]["Sand"], 1000 - paid);
    run = Play(data, "[]", 1);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json* east = Find(run.state["platforms"], "index", EAST_PLATFORM);
    EXPECT_EQ((*east)["cost"], paid);
    EXPECT_FALSE((*east)["open"]);
    EXPECT_TRUE((*east)["ghost"]) << "the ground half paid for shows from the start";
    ExpectGhostsOnExactlyThePlatformsForSale(run.state["platforms"]);
    EXPECT_EQ(run.state["user"]["Sand"], 1000 - paid);
}

TEST(BuyIntegrationTest, BridgeIsPaidAtItsFoundationAndCarriesTheDiggerOverItsArch) {
    TempFolder data;
    WriteUser(data, 2, 30, 1000);
    // The road east is bought up to the shore.
    WriteSave(data, "world1.data",
              R"({"buildList":[],"platformList":[{"Index":2,"Cost":30},{"Index":3,"Cost":335}],)"
              R"("sandBuild":[],"openTreasure":[],"holeFirstDropped":[]})");
    const GameRun run = Play(data, R"([{"t": 0.1, "stick": [1, 0], "hold": 20}])", 8.5);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json* bridge = Find(run.state["builds"], "type", BRIDGE);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE((*bridge)["open"]);
    EXPECT_EQ((*bridge)["cost"], (*bridge)["price"]);
    EXPECT_EQ(run.state["user"]["Sand"], 1000 - (*bridge)["price"].get<int>());
    // Over the water between x 18.25 and 21.75, at the arch's height: 1.2 at x 20.
    const double x = run.state["player"]["pos"][0].get<double>();
    const double y = run.state["player"]["pos"][1].get<double>();
    ASSERT_GT(x, 18.5);
    ASSERT_LT(x, 21.5);
    EXPECT_NEAR(y, 1.2 * (1 - std::abs(x - 20) / 1.75), 0.02);
    EXPECT_GT(y, 0.2);
    // The payment is in the world's save.
    const auto save = nlohmann::json::parse(
        QuarnTest::RunTool("quarn-save", {"show", (data.Path() / "world1.data").string()}), nullptr, false);
    ASSERT_FALSE(save.is_discarded());
    const nlohmann::json* saved = Find(save["buildList"], "Index", (*bridge)["index"].get<int>());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ((*saved)["Cost"], (*bridge)["price"]);
}

TEST(BuyIntegrationTest, WharfIsPaidAndItsRampClimbsToTheDeck) {
    // North along the road, bought up to the shore, to the wharf's foundation; then up its ramp
    // (z 18.25 to 20.35, rising to 0.7) and along the deck.
    struct Case {
        double seconds;
        bool onDeck;
    };
    for (const Case c : {Case{9, false}, Case{11, true}}) {
        TempFolder data;
        WriteUser(data, 3, 80, 1000);
        WriteSave(data, "world1.data",
                  R"({"buildList":[],"platformList":[{"Index":20000,"Cost":25},{"Index":30000,"Cost":290}],)"
                  R"("sandBuild":[],"openTreasure":[],"holeFirstDropped":[]})");
        const GameRun run = Play(data, R"([{"t": 0.1, "stick": [0, 1], "hold": 20}])", c.seconds);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const nlohmann::json* wharf = Find(run.state["builds"], "type", WHARF);
        ASSERT_NE(wharf, nullptr);
        EXPECT_TRUE((*wharf)["open"]);
        const double z = run.state["player"]["pos"][2].get<double>();
        const double y = run.state["player"]["pos"][1].get<double>();
        if (c.onDeck) {
            EXPECT_GT(z, 20.35);
            EXPECT_NEAR(y, 0.7, 1e-4);
        } else {
            ASSERT_GT(z, 18.3);
            ASSERT_LT(z, 20.3);
            EXPECT_NEAR(y, (z - 18.25) / 2.1 * 0.7, 0.02);
        }
    }
}

TEST(BuyIntegrationTest, BuildingAboveTheLevelTakesNothingUntilALevelUpUnlocksItWithTheCameraTour) {
    TempFolder data;
    WriteUser(data, 1, 29, 1000);
    // To the upgrade shop's foundation (north-west), which needs level 2.
    GameRun run = Play(data, R"([{"t": 0.1, "stick": [-0.7, 0.7], "hold": 1.8}])", 5);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json* shop = Find(run.state["builds"], "type", UPGRADE);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE((*shop)["locked"]);
    EXPECT_EQ((*shop)["unlockLevel"], 2);
    EXPECT_EQ((*shop)["cost"], 0);
    EXPECT_EQ(run.state["user"]["Sand"], 1000);
    // The digger stood in the payment area (the foundation's first box, half a unit wider).
    EXPECT_LT(run.state["player"]["pos"][0].get<double>(), -4.3);
    EXPECT_GT(run.state["player"]["pos"][2].get<double>(), 4.3);
    // Dig a hole out: three experience, level 2, and the camera shows the shop.
    run = Play(data, R"([{"t": 0.1, "stick": [0.35, 0.94], "hold": 0.55}])", 20);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["user"]["Level"], 2);
    const int tour = run.FindLine("Level 2 unlocks 1 building(s)");
    ASSERT_GE(tour, 0) << run.log;
    EXPECT_GT(run.FindLine("The camera is back with the player", tour), tour);
    EXPECT_EQ(run.state["status"], "START");
    shop = Find(run.state["builds"], "type", UPGRADE);
    EXPECT_FALSE((*shop)["locked"]);
}

} // namespace
