// Boats and chests on the real program, from saves written with quarn-save: the travel question
// at a finished pier, the ride to world 2 and back, the restart in the world last reached, and
// a chest whose cup opens the treasure form.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <memory>

using nlohmann::json;
using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// Screen points (540 x 1140, origin top left) of the buttons of the two forms.
constexpr int YES_X = 375, YES_Y = 955;
constexpr int NO_X = 165, NO_Y = 955;
constexpr int CLOSE_X = 485, CLOSE_Y = 655;
constexpr int COLLECT_X = 270, COLLECT_Y = 850;

// World 1 with rings 2 and 3 bought and its pier (index -3) built; world 2 with its pier
// (index -30000) built.
std::unique_ptr<TempFolder> PaidWorlds() {
    auto data = std::make_unique<TempFolder>();
    json platforms = json::array();
    for (int x = -3; x <= 3; ++x) {
        for (int z = -3; z <= 3; ++z) {
            if (std::max(std::abs(x), std::abs(z)) >= 2) {
                platforms.push_back({{"Index", x + z * 10000}, {"Cost", 1000000}});
            }
        }
    }
    EXPECT_TRUE(QuarnTest::WriteSaveJson(
        *data, "world1.data",
        {{"buildList", {{{"Index", -3}, {"Cost", 1000000}}}}, {"platformList", platforms}}));
    EXPECT_TRUE(QuarnTest::WriteSaveJson(*data, "world2.data",
                                         {{"buildList", {{{"Index", -30000}, {"Cost", 1000000}}}}}));
    return data;
}

json Tap(double t, int x, int y) {
    return json::array({{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}},
                        {{"t", t + 0.05}, {"pointer", "up"}, {"x", x}, {"y", y}}});
}

// From world 1's start west along the road into the pier's boarding ring (the heading is
// trimmed for the drift of the first turn); then, if given, a tap at t = 5.5.
GameRun WalkToThePier(const TempFolder& data, double seconds, const json& tap = json()) {
    json script = json::array({{{"t", 0.1}, {"stick", {-1, -0.04}}, {"hold", 4.6}}});
    for (const json& step : tap) {
        script.push_back(step);
    }
    data.Write("pier.json", script.dump());
    return RunGame(data,
                   {"--script", (data.Path() / "pier.json").string(), "--seconds", std::to_string(seconds)});
}

void ExpectAt(const json& state, double x, double z, double tolerance = 0.05) {
    EXPECT_NEAR(state["player"]["pos"][0].get<double>(), x, tolerance) << state["player"].dump();
    EXPECT_NEAR(state["player"]["pos"][2].get<double>(), z, tolerance) << state["player"].dump();
}

// True when the "Sound" row `soundId` was asked to play.
bool PlayedSound(const json& state, int soundId) {
    for (const json& p : state["audio"]["played"]) {
        if (p["id"] == soundId && p["group"] == "Sound") {
            return true;
        }
    }
    return false;
}

bool FormOpen(const json& state, const std::string& name) {
    for (const json& form : state["forms"]) {
        if (form.get<std::string>().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(TravelIntegrationTest, APierAsksThenSailsToWorldTwoWhereTheNextStartIsAndBack) {
    {
        const auto data = PaidWorlds();
        const GameRun asked = WalkToThePier(*data, 6.5);
        ASSERT_EQ(asked.exitCode, 0) << asked.errors;
        EXPECT_TRUE(FormOpen(asked.state, "AlertForm"));
        EXPECT_EQ(asked.state["alert"]["info"], "Do you want to go to World 2");
        EXPECT_EQ(asked.state["alert"]["yes"], "Yes");
        EXPECT_TRUE(asked.state["paused"]) << "the world waits for the answer";
    }
    struct Stage {
        double seconds;
        const char* status;
    };
    // The jump onto the seat, the drive, the mask, the landing: each seen in its own run.
    for (const Stage& stage : {Stage{7.3, "BOAT"}, Stage{8.3, "BOAT_RUN"}, Stage{9.3, "BOAT_RUN"}}) {
        const auto data = PaidWorlds();
        const GameRun run = WalkToThePier(*data, stage.seconds, Tap(5.5, YES_X, YES_Y));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const json& boat = run.state["boat"];
        EXPECT_EQ(run.state["status"], stage.status) << stage.seconds;
        EXPECT_FALSE(run.state["paused"]);
        EXPECT_TRUE(boat["riding"]);
        EXPECT_EQ(boat["toWorld"], 2);
        EXPECT_EQ(run.state["user"]["World"], 1) << "not there yet";
        if (std::string(stage.status) == "BOAT") {
            EXPECT_GT(boat["jump"].get<double>(), 0.0);
            EXPECT_LT(boat["jump"].get<double>(), 1.0);
        } else {
            // Out to the west over the water, the digger in the boat.
            EXPECT_GT(boat["drive"].get<double>(), 0.0);
            EXPECT_EQ(boat["driveDirection"], json::array({-1.0, 0.0, 0.0}));
            EXPECT_LT(boat["boatPos"][0].get<double>(), -19.5);
            EXPECT_NEAR(run.state["player"]["pos"][0].get<double>(), boat["boatPos"][0].get<double>(), 0.6);
            // The mask covers the last second of the ride.
            EXPECT_EQ(run.state["loading"]["active"], boat["driveTime"].get<double>() <= 1.0)
                << boat.dump() << run.state["loading"].dump();
        }
    }
    const auto data = PaidWorlds();
    const GameRun landed = WalkToThePier(*data, 11, Tap(5.5, YES_X, YES_Y));
    ASSERT_EQ(landed.exitCode, 0) << landed.errors;
    EXPECT_EQ(landed.state["status"], "START");
    EXPECT_EQ(landed.state["user"]["World"], 2);
    EXPECT_EQ(landed.state["topBar"]["world"], "WORLD 2");
    EXPECT_FALSE(landed.state["boat"]["riding"]);
    ExpectAt(landed.state, 0.0, -15.8); // the "Born" point of world 2's pier
    EXPECT_FALSE(FormOpen(landed.state, "AlertForm"));
    EXPECT_TRUE(PlayedSound(landed.state, 11) && PlayedSound(landed.state, 12))
        << "the horn, and the water on the way";
    EXPECT_EQ(landed.state["audio"]["music"], "Assets/Game/Music/Music_World2.ogg");

    // A restart starts in world 2, at its start position (no boat brought it there).
    const GameRun restarted = RunGame(*data, {});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    EXPECT_EQ(restarted.state["user"]["World"], 2);
    ExpectAt(restarted.state, 0.0, -15.0);

    // Back: south onto world 2's pier (the second push trims the drift of the about-turn), yes,
    // and ashore at world 1's pier.
    json home = json::array({{{"t", 0.1}, {"stick", {-0.1, -1}}, {"hold", 0.6}},
                             {{"t", 0.9}, {"stick", {0.7, -1}}, {"hold", 1.5}}});
    for (const json& step : Tap(3.5, YES_X, YES_Y)) {
        home.push_back(step);
    }
    data->Write("back.json", home.dump());
    const GameRun back =
        RunGame(*data, {"--script", (data->Path() / "back.json").string(), "--seconds", "9"});
    ASSERT_EQ(back.exitCode, 0) << back.errors;
    EXPECT_EQ(back.state["user"]["World"], 1);
    EXPECT_EQ(back.state["status"], "START");
    ExpectAt(back.state, -15.8, 0.0);
}

TEST(TravelIntegrationTest, NoOrCloseResumesPlayWithTheDiggerStillOnThePier) {
    for (const auto& [x, y] : {std::pair{NO_X, NO_Y}, std::pair{CLOSE_X, CLOSE_Y}}) {
        const auto data = PaidWorlds();
        const GameRun run = WalkToThePier(*data, 8, Tap(5.5, x, y));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_FALSE(FormOpen(run.state, "AlertForm")) << x;
        EXPECT_EQ(run.state["status"], "START");
        EXPECT_FALSE(run.state["paused"]);
        EXPECT_FALSE(run.state["boat"]["riding"]);
        EXPECT_EQ(run.state["user"]["World"], 1);
        // Still in the ring (0.9 units each way): no second question either.
        ExpectAt(run.state, -17.75, 0.0, 0.9);
    }
}

TEST(TravelIntegrationTest, AChestOpensNearTheDiggerItsCupShowsOnTheTreasureFormAndItStaysOpened) {
    const auto data = PaidWorlds();
    // West along the road, then south to the cup chest at (-13.2, -13.2); collect at t = 9.
    json script = json::array({{{"t", 0.1}, {"stick", {-1, -0.04}}, {"hold", 3.25}},
                               {{"t", 3.55}, {"stick", {0, -1}}, {"hold", 3.3}}});
    data->Write("chest.json", script.dump());
    const GameRun found =
        RunGame(*data, {"--script", (data->Path() / "chest.json").string(), "--seconds", "9.5"});
    ASSERT_EQ(found.exitCode, 0) << found.errors;
    ASSERT_TRUE(found.state["treasureForm"].is_object()) << found.state["forms"].dump();
    EXPECT_EQ(found.state["treasureForm"]["name"], "Golden Cup");
    EXPECT_EQ(found.state["treasureForm"]["model"], "Prize_cup");
    EXPECT_EQ(found.state["treasureForm"]["modelLayer"], 8) << "filmed on the Rtt layer";
    EXPECT_EQ(found.state["user"]["Treasures"], json::array({10}));
    EXPECT_EQ(found.state["user"]["Gold"], 50);
    EXPECT_TRUE(PlayedSound(found.state, 10)) << "the chest's sparkle";
    json cup;
    for (const json& t : found.state["treasures"]) {
        if (t["dropId"] == 3) {
            cup = t;
        }
    }
    EXPECT_EQ(cup["uid"], -140014); // floor(-13.2) * 10000 + floor(-13.2)
    EXPECT_TRUE(cup["open"]);
    EXPECT_FALSE(cup["active"]) << "gone a second after opening";

    for (const json& step : Tap(9, COLLECT_X, COLLECT_Y)) {
        script.push_back(step);
    }
    const auto again = PaidWorlds();
    again->Write("chest.json", script.dump());
    const GameRun collected =
        RunGame(*again, {"--script", (again->Path() / "chest.json").string(), "--seconds", "11.5"});
    ASSERT_EQ(collected.exitCode, 0) << collected.errors;
    EXPECT_FALSE(FormOpen(collected.state, "TreasureGotForm"));
    EXPECT_EQ(collected.state["status"], "START");

    const GameRun restarted = RunGame(*again, {});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    for (const json& t : restarted.state["treasures"]) {
        if (t["uid"] == -140014) {
            EXPECT_TRUE(t["open"]);
            EXPECT_FALSE(t["active"]);
        } else {
            EXPECT_FALSE(t["open"]) << t.dump();
        }
    }
    EXPECT_EQ(restarted.state["user"]["Gold"], 50);
    EXPECT_EQ(restarted.state["user"]["Treasures"], json::array({10}));
}

} // namespace
