// The upgrade shop on the real program: walking into the finished shop's zone opens the
// upgrade form, taps on its buttons buy, and what was bought digs harder after a restart.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>

#include <initializer_list>
#include <string>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

constexpr const char* UPGRADE_FORM = "Assets/Game/UI/UIForms/UpgradeForm.prefab";
// World 1's upgrade shop (build 9999, 150 sand) stands at (-6, 6) with its zone at (-6, 4.25):
// west from the start, then north into the zone.
constexpr const char* WALK_IN =
    R"({"t": 0.2, "stick": [-1, 0], "hold": 1.4}, {"t": 1.8, "stick": [0, 1], "hold": 1.0})";
// The Dig Power row's buy button, the first row, on a 540x1140 screen.
constexpr const char* TAP_DIG_POWER =
    R"({"t": 3.5, "pointer": "down", "x": 428, "y": 370}, {"t": 3.6, "pointer": "up", "x": 428, "y": 370})";

// A player at level 2 with `gold` and `upgrades` (a JSON object), the shop in world 1 paid.
void WriteSaves(const TempFolder& data, int gold, const std::string& upgrades = "{}") {
    data.Write("user.json",
               fmt::format(R"({{"Level":2,"Exp":40,"Gold":{},"Sand":0,"UpgradeLevel":{},"World":1}})", gold,
                           upgrades));
    data.Write("world1.json", R"({"buildList":[{"Index":9999,"Cost":150}]})");
    for (const char* file : {"user", "world1"}) {
        const std::string command = fmt::format("'{}/quarn-save' write '{}' < '{}'", QUARN_BINARY_DIR,
                                                (data.Path() / (std::string(file) + ".data")).string(),
                                                (data.Path() / (std::string(file) + ".json")).string());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// The script of `events` (JSON objects), one after the other.
GameRun Play(const TempFolder& data, std::initializer_list<const char*> events, const char* seconds = "5") {
    std::string script = "[";
    for (const char* e : events) {
        script.append(script.size() > 1 ? ", " : "").append(e);
    }
    data.Write("script.json", script.append("]"));
    return RunGame(data, {"--size", "540x1140", "--script", (data.Path() / "script.json").string(),
                          "--seconds", seconds});
}

bool FormOpen(const GameRun& run) {
    const auto& forms = run.state["forms"];
    return std::find(forms.begin(), forms.end(), UPGRADE_FORM) != forms.end();
}

int UpgradeLevel(const GameRun& run, const char* type) {
    const auto& levels = run.state["user"]["UpgradeLevel"];
    return levels.contains(type) ? levels[type].get<int>() : 1;
}

TEST(UpgradeShopIntegrationTest, TheShopOpensTheFormAndATapBuysDigPower) {
    TempFolder data;
    WriteSaves(data, 100);
    const GameRun run = Play(data, {WALK_IN, TAP_DIG_POWER});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(FormOpen(run)) << run.state["forms"].dump();
    EXPECT_EQ(UpgradeLevel(run, "1"), 2) << run.state["user"].dump();
    EXPECT_EQ(run.state["user"]["Gold"], 80); // level 1 of Dig Power costs 20
    EXPECT_EQ(run.state["topBar"]["gold"], "80");
}

TEST(UpgradeShopIntegrationTest, GreyButtonsDoNothingWhenTapped) {
    struct Case {
        const char* what;
        int gold;
        const char* upgrades;
        int level;
    };
    for (const Case& c :
         {Case{"short of gold", 10, "{}", 1}, Case{"at the highest level", 5000, R"({"1":10})", 10}}) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        WriteSaves(data, c.gold, c.upgrades);
        const GameRun run = Play(data, {WALK_IN, TAP_DIG_POWER});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(FormOpen(run));
        EXPECT_EQ(UpgradeLevel(run, "1"), c.level);
        EXPECT_EQ(run.state["user"]["Gold"], c.gold);
    }
}

TEST(UpgradeShopIntegrationTest, WalkingOutOfTheZoneClosesTheForm) {
    TempFolder data;
    WriteSaves(data, 100);
    const GameRun stayed = Play(data, {WALK_IN}, "4");
    ASSERT_EQ(stayed.exitCode, 0) << stayed.errors;
    EXPECT_TRUE(FormOpen(stayed));
    // The form covers the on-screen stick; on a desktop the arrow keys still walk.
    const GameRun left = Play(data, {WALK_IN, R"({"t": 3.2, "keys": [0, -1], "hold": 0.6})"});
    ASSERT_EQ(left.exitCode, 0) << left.errors;
    EXPECT_FALSE(FormOpen(left)) << left.state["forms"].dump();
}

// The hole at (1.4, 3.7) after `seconds` of digging it from the start position.
double HoleHpAfterDigging(const TempFolder& data) {
    const GameRun run = Play(data, {R"({"t": 0.1, "stick": [0.35, 0.94], "hold": 0.55})"}, "2.6");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const auto& hole : run.state["holes"]) {
        if (std::abs(hole["pos"][0].get<double>() - 1.4) < 0.01 &&
            std::abs(hole["pos"][2].get<double>() - 3.7) < 0.01) {
            return hole["hp"].get<double>();
        }
    }
    ADD_FAILURE() << "no hole at (1.4, 3.7)";
    return 0;
}

TEST(UpgradeShopIntegrationTest, BoughtDigPowerSurvivesARestartAndDigsHarder) {
    TempFolder bought, plain;
    WriteSaves(bought, 100);
    WriteSaves(plain, 100);
    const GameRun shop = Play(bought, {WALK_IN, TAP_DIG_POWER});
    ASSERT_EQ(shop.exitCode, 0) << shop.errors;
    ASSERT_EQ(UpgradeLevel(shop, "1"), 2);

    // A new run from what the first one saved.
    const double strong = HoleHpAfterDigging(bought);
    const double weak = HoleHpAfterDigging(plain);
    const double full = 6;
    EXPECT_LT(weak, full); // the plain digger struck too
    EXPECT_NEAR(full - strong, 2 * (full - weak), 1e-6) << "strokes of 2 against strokes of 1";
}

} // namespace
