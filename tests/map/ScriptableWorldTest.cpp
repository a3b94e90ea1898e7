#include "map/layout/ScriptableWorld.h"
#include "map/layout/ScriptableWorldJson.h"

#include <gtest/gtest.h>

using namespace Quarn;
using Engine::Vector3;

namespace {

ScriptableBoundInfo RaisedBox(float x0, float z0, float x1, float z1) {
    return {Vector3(x0, 1, z0), Vector3(x1, 2, z1)};
}

} // namespace

TEST(ScriptableWorldTest, BoundsCoverPlatformSquaresAndBuildingBoxesButNotTerrain) {
    ScriptableWorld w;
    w.Platforms.push_back({Vector3(10, 0, 0), 1, RoadType::ALL});
    w.Holes.push_back({Vector3(100, 0, 100), Vector3(1), 1}); // holes never widen
    ScriptableBuild b;
    b.Final.push_back(RaisedBox(9, -20, 11, -8));
    b.Terrain.push_back(RaisedBox(-50, -50, 50, 50));
    w.Builds.push_back(b);
    w.OnReadComplete();
    EXPECT_EQ(w.BoundMin, Vector3(6.75f, 0, -20));
    EXPECT_EQ(w.BoundMax, Vector3(13.25f, 0, 3.25f));
}

TEST(ScriptableWorldJsonTest, RoundTripsEveryRecordThroughTheStoredForm) {
    ScriptableWorld w;
    w.PlayerPos = Vector3(1, 0, 2);
    w.Platforms.push_back({Vector3(5, 0, -5), 3, RoadType::SHU});
    w.Holes.push_back({Vector3(1.5f, 0, 2), Vector3(1.2f), 4});
    ScriptableBuild b;
    b.Pos = Vector3(7.45f, 0, 0);
    b.RotationY = 90;
    b.Type = BuildType::BOAT_EXIT;
    b.ConfigId = 9;
    b.Template = "Boat_exit";
    b.Base.push_back(RaisedBox(1, 2, 3, 4));
    b.Walkable.push_back(RaisedBox(0, 0, 1, 1));
    w.Builds.push_back(b);
    w.Decorations.push_back(
        {Vector3(1, 0, 1), Vector3(1), Vector3(0.5f, 0, 0.5f), Vector3(1.5f, 0, 1.5f), "Tree_1"});
    w.Treasures.push_back({Vector3(2, 0, 2), Vector3(1), Vector3(1, 0, 1), Vector3(3, 0, 3), 2});
    w.OnReadComplete();

    const std::string text = ScriptableWorldJson::Dump(ScriptableWorldJson::ToJson(w));
    EXPECT_NE(text.find("\"Pos\": [7.45, 0, 0]"), std::string::npos) << text;
    ScriptableWorld back;
    std::string error;
    ASSERT_TRUE(ScriptableWorldJson::Parse(text, "World1.asset", back, error)) << error;
    EXPECT_EQ(ScriptableWorldJson::ToJson(back), ScriptableWorldJson::ToJson(w));
    EXPECT_EQ(back.Builds[0].Type, BuildType::BOAT_EXIT);
    EXPECT_EQ(back.Platforms[0].RoadType, RoadType::SHU);
}

TEST(ScriptableWorldJsonTest, ErrorsNameFileRecordAndField) {
    // Left open after the last comma: each body adds one list and the closing brace.
    const std::string head = R"({"PlayerPos": [0,0,0], "BoundMin": [0,0,0], "BoundMax": [1,0,1], )";
    struct Case {
        std::string body;
        std::string message;
    };
    // The misspelt ConfigID must be reported as unknown, not as a missing ConfigId, so the order
    // of the reader's checks matters here.
    const Case cases[] = {
        {R"("Platforms": [{"Pos": [0,0,0], "ConfigId": 1, "RoadType": 1}, {"Pos": [0,0], "ConfigId": 1, "RoadType": 1}]})",
         "W.asset: Platforms[1].Pos: expected an array of 3 numbers [x, y, z]"},
        {R"("Builds": [{"Pos": [0,0,0], "Type": 1, "ConfigId": 1, "Template": "B", "Base": [{"Min": [0,0,0]}]}]})",
         "W.asset: Builds[0].Base[0].Max: missing"},
        {R"("Builds": [{"Pos": [0,0,0], "Type": 9, "ConfigId": 1, "Template": "B"}]})",
         "W.asset: Builds[0].Type: unknown building type 9"},
        {R"("Holes": [{"Pos": [0,0,0], "ConfigID": 1}]})", "W.asset: Holes[0].ConfigID: unknown field"},
        {R"("Treasures": [{"Pos": [0,0,0], "BoundMin": [0,0,0], "BoundMax": [0,0,0], "DropId": 1.5}]})",
         "W.asset: Treasures[0].DropId: expected an integer"},
        {R"("Decorations": 3})", "W.asset: Decorations: expected an array"},
        {R"("Platforms": [{"Pos": [1e9,0,0], "ConfigId": 1, "RoadType": 1}]})",
         "W.asset: Platforms[0].Pos: 1000000000 is outside the world's -500 ... 500"},
        {R"("Holes": [{"Pos": [0,0,-5.5e23], "ConfigId": 1}]})",
         "W.asset: Holes[0].Pos: -5.5e+23 is outside the world's -500 ... 500"},
        {R"("Builds": [{"Pos": [0,0,0], "Scale": [1,1e30,1], "Type": 1, "ConfigId": 1, "Template": "B"}]})",
         "W.asset: Builds[0].Scale: 1e+30 is outside the world's -500 ... 500"},
    };
    for (const Case& c : cases) {
        ScriptableWorld w;
        std::string error;
        EXPECT_FALSE(ScriptableWorldJson::Parse(head + c.body, "W.asset", w, error));
        EXPECT_EQ(error, c.message);
    }
    ScriptableWorld w;
    std::string error;
    // rfind with position 0 tests for a prefix, which leaves the parser's own wording after it
    // free to change.
    EXPECT_FALSE(ScriptableWorldJson::Parse("{\"PlayerPos\": [0,0,", "W.asset", w, error));
    EXPECT_EQ(error.rfind("W.asset: not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(ScriptableWorldJson::Parse(R"({"Platforms": []})", "W.asset", w, error));
    EXPECT_EQ(error, "W.asset: PlayerPos: missing");
    // 1e999 overflows a double, so it fails as bad JSON before the range check can see it.
    EXPECT_FALSE(ScriptableWorldJson::Parse(R"({"PlayerPos": [1e999, 0, 0]})", "W.asset", w, error));
    EXPECT_EQ(error.rfind("W.asset: not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(ScriptableWorldJson::Parse(
        R"({"PlayerPos": [0,0,0], "BoundMin": [-600,0,0], "BoundMax": [1,0,1]})", "W.asset", w, error));
    EXPECT_EQ(error, "W.asset: BoundMin: -600 is outside the world's -500 ... 500");
}
