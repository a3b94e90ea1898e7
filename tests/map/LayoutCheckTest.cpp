#include "map/layout/LayoutCheck.h"
#include "map/QuarnUtils.h"
#include "map/layout/LayoutTables.h"
#include "map/layout/ScriptableWorldJson.h"

#include "ShippedLayouts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Quarn;
using Engine::Vector3;

namespace {

bool Mentions(const std::vector<LayoutProblem>& problems, const std::string& record,
              const std::string& part) {
    for (const LayoutProblem& p : problems) {
        // The record name must match exactly but the text only in part, so the wording around a
        // key phrase may change freely.
        if (p.record == record && p.what.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(LayoutCheckTest, ShippedLayoutsPassAndStoreTheBoundsTheyWouldCompute) {
    LayoutTables tables;
    std::string error;
    ASSERT_TRUE(LoadLayoutTables(QuarnTest::Source("assets/Game/DataTables"), tables, error)) << error;
    const ScriptableWorld w1 = QuarnTest::ShippedLayout(1);
    const ScriptableWorld w2 = QuarnTest::ShippedLayout(2);
    for (const ScriptableWorld* w : {&w1, &w2}) {
        for (const LayoutProblem& p : LayoutCheck::Check(*w, tables.catalogue)) {
            ADD_FAILURE() << p.record << ": " << p.what;
        }
        ScriptableWorld recomputed = *w;
        recomputed.OnReadComplete();
        EXPECT_EQ(recomputed.BoundMin, w->BoundMin);
        EXPECT_EQ(recomputed.BoundMax, w->BoundMax);
    }
    EXPECT_TRUE(LayoutCheck::CheckBoats({&w1, &w2}).empty());
    EXPECT_GE(w1.Platforms.size(), 40u);
    EXPECT_GE(w2.Platforms.size(), 30u);
    std::set<int> types;
    for (const ScriptableBuild& b : w1.Builds) {
        types.insert(static_cast<int>(b.Type));
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 5, 6, 7})); // every kind but the arrival pier
}

TEST(LayoutCheckTest, ReportsEachFaultWithItsRecord) {
    // Id 1 is known in all four id lists, so the ids 2, 7 and 3 and the templates Bridge and Bush
    // used below are the unknown ones.
    LayoutCatalogue c;
    c.platformIds = {1};
    c.buildIds = {1};
    c.holeIds = {1};
    c.dropIds = {1};
    c.templates = {"Shop", "Tree"};
    ScriptableWorld w;
    w.Platforms.push_back({Vector3(0, 0, 0), 1, RoadType::ALL});
    // 0.2 / 5 and 0.1 / 5 both round to 0, so the index clashes with the first platform although
    // the positions differ.
    w.Platforms.push_back({Vector3(0.2f, 0, 0.1f), 2, RoadType::ALL}); // same index, off lattice, bad id
    ScriptableBuild bridge;
    bridge.Type = BuildType::BRIDGE;
    bridge.ConfigId = 1;
    bridge.Template = "Bridge";
    bridge.Base.push_back({Vector3(-1, 0, -1), Vector3(1, 0, 1)});
    bridge.Final.push_back({Vector3(0, 0, 0), Vector3(40, 0, 1)});
    w.Builds.push_back(bridge);
    w.Holes.push_back({Vector3(30, 0, 30), Vector3(1), 7});
    w.Decorations.push_back(
        {Vector3(1, 0, 1), Vector3(1), Vector3(0.5f, 0, 0.5f), Vector3(1.5f, 0, 1.5f), "Bush"});
    w.Treasures.push_back(
        {Vector3(-1, 0, -1), Vector3(1), Vector3(-1.5f, 0, -1.5f), Vector3(-0.5f, 0, -0.5f), 3});
    w.OnReadComplete();
    // Has to follow OnReadComplete, which computes the bounds itself. With a platform half width
    // of 3.25, Platforms[0] just fits, while Platforms[1], centred at x = 0.2, reaches 3.45 and is
    // reported.
    w.BoundMax.x = 3.25f; // the bridge's final box now reaches outside
    const std::vector<LayoutProblem> p = LayoutCheck::Check(w, c);
    EXPECT_TRUE(Mentions(p, "Platforms[1]", "same platform index 0 as Platforms[0]"));
    EXPECT_TRUE(Mentions(p, "Platforms[1]", "off the 5-unit lattice"));
    EXPECT_TRUE(Mentions(p, "Platforms[1]", "ConfigId 2"));
    EXPECT_TRUE(Mentions(p, "Builds[0]", "Template \"Bridge\""));
    EXPECT_TRUE(Mentions(p, "Builds[0]", "Terrain is empty"));
    EXPECT_TRUE(Mentions(p, "Builds[0]", "Final[0] reaches outside the world bounds"));
    EXPECT_TRUE(Mentions(p, "Holes[0]", "ConfigId 7"));
    EXPECT_TRUE(Mentions(p, "Holes[0]", "stands on no platform"));
    EXPECT_TRUE(Mentions(p, "Decorations[0]", "Template \"Bush\""));
    EXPECT_TRUE(Mentions(p, "Treasures[0]", "DropId 3"));
    EXPECT_TRUE(Mentions(p, "Platforms[1]", "square reaches outside the world bounds"));
    EXPECT_EQ(p.size(), 11u); // and nothing else

    // A surface is refused without width, or under a walkable box (of any building), where the
    // map would never ask it; touching a walkable box edge to edge is fine.
    struct Case {
        ScriptableBoundInfo terrain;
        const char* problem;
    };
    // The boxes are tested against the walkable box of Builds[1], x -2 to 2 and z -1 to 1. The
    // first two have no extent on x or on z, the third overlaps it from x = 0 to 2, and the last
    // begins at x = 2, exactly on its edge.
    const Case cases[] = {
        {{Vector3(1, 0, -1), Vector3(1, 0, 1)}, "no width"},
        {{Vector3(-1, 0, 2), Vector3(1, 0, 2)}, "no width"},
        {{Vector3(0, 0, -1), Vector3(2, 0, 1)}, "lies under Builds[1].Walkable[0]"},
        {{Vector3(2, 0, -1), Vector3(4, 0, 1)}, nullptr},
    };
    for (const Case& k : cases) {
        ScriptableWorld deck = w;
        deck.Builds[0].Terrain = {k.terrain};
        ScriptableBuild pierWalk;
        pierWalk.Walkable.push_back({Vector3(-2, 0, -1), Vector3(2, 0, 1)});
        deck.Builds.push_back(pierWalk);
        const std::vector<LayoutProblem> found = LayoutCheck::Check(deck, c);
        bool terrainProblem = false;
        for (const LayoutProblem& f : found) {
            // The copy still carries the other planted faults, so the accepted case can't expect
            // an empty list; it looks for texts of Builds[0] that name Terrain[0].
            terrainProblem |= f.record == "Builds[0]" && f.what.find("Terrain[0]") != std::string::npos;
        }
        if (k.problem) {
            EXPECT_TRUE(Mentions(found, "Builds[0]", k.problem)) << k.terrain.Min.x << " " << k.terrain.Max.x;
        } else {
            EXPECT_FALSE(terrainProblem);
        }
    }

    ScriptableWorld lonely;
    ScriptableBuild pier;
    pier.Type = BuildType::BOAT_EXIT;
    lonely.Builds.push_back(pier);
    ScriptableWorld next;
    // The first world has an exit pier and the world after it holds no buildings, which gives one
    // problem. The record name counts worlds from 1.
    const auto boats = LayoutCheck::CheckBoats({&lonely, &next});
    ASSERT_EQ(boats.size(), 1u);
    EXPECT_EQ(boats[0].record, "world 1");
}

TEST(LayoutCheckTest, BoatDriveDirectionTurnsAQuarterPerStep) {
    struct Case {
        float yaw;
        int32_t direction;
        Vector3 expected;
    };
    // The expected headings follow from adding the quarter turns of the yaw to the direction,
    // modulo 4, with 0 = +z, 1 = +x, 2 = -z and 3 = -x. Yaw 270 with direction 1 gives 3 + 1 = 4,
    // so 0; yaw 720 with direction 5 gives 8 + 5 = 13, so 1; direction -1 at yaw 0 wraps to 3.
    const Case cases[] = {
        {0, 1, {1, 0, 0}},    {90, 1, {0, 0, -1}},
        {180, 1, {-1, 0, 0}}, {270, 1, {0, 0, 1}}, // the fourth quarter turn drives north, not east again
        {-90, 1, {0, 0, 1}},                       // read as 270
        {0, 0, {0, 0, 1}},    {270, 0, {-1, 0, 0}},
        {180, 0, {0, 0, -1}}, {89, 1, {0, 0, -1}}, // rounded to the nearest quarter turn
        {0, -1, {-1, 0, 0}},  {720, 5, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuarnUtils::BoatDriveDirection(c.yaw, c.direction), c.expected)
            << "yaw " << c.yaw << " direction " << c.direction;
    }
}

TEST(LayoutCheckTest, RefusesAPierWhoseBoatWouldDriveOverLand) {
    LayoutCatalogue c;
    c.platformIds = {1};
    c.buildIds = {1};
    c.templates = {"Boat"};
    ScriptableWorld w;
    w.Platforms.push_back({Vector3(0, 0, 0), 1, RoadType::ALL});
    ScriptableBuild pier;
    pier.Type = BuildType::BOAT_EXIT;
    pier.ConfigId = 1;
    pier.Template = "Boat";
    pier.Pos = Vector3(-2, 0, 0); // on the west edge of the one platform
    // Three quarter turns from +z point along -x, away from the platform. One more turn points
    // along +z, and there x = -2 stays within the platform's half width of 3.25.
    pier.RotationY = 270;
    pier.Base.push_back({Vector3(-2.4f, 0, -1), Vector3(-1.6f, 0, 1)});
    pier.Final.push_back({Vector3(-2.4f, 0, -1), Vector3(-1.6f, 0, 1)});
    w.Builds.push_back(pier);
    w.OnReadComplete();

    c.boatDirections["Boat"] = 0; // turned west with the pier: out over the water
    EXPECT_FALSE(Mentions(LayoutCheck::Check(w, c), "Builds[0]", "reaches land"));
    c.boatDirections["Boat"] = 1; // a quarter further: north along the shore, over the platform
    EXPECT_TRUE(Mentions(LayoutCheck::Check(w, c), "Builds[0]", "reaches land"));
    c.boatDirections.clear(); // no BoatDefined read: the default offset 1
    EXPECT_TRUE(Mentions(LayoutCheck::Check(w, c), "Builds[0]", "reaches land"));
}
