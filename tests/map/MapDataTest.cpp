/*
 * Drives the map's walking grid and checks cell values, opening of platforms, foundations, raised
 * surfaces, collision objects, sliding and path search. The fixture sets the bounds and builds the
 * grid; a test then adds records, opens platforms, in several cases calls OnReadComplete, and
 * reads cells back. A cell value combines two facts: missing ground counts 1 and a block counts 2,
 * so 0 is walkable and 3 is a block without ground. Order matters, because making ground leaves a
 * 2 alone but turns a 3 into 0.
 */
#include "map/MapData.h"
#include "map/QuarnUtils.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"

#include "data/rows/DRBuild.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Quarn;
using Engine::Vector3;

namespace {

// A building view with a fixed anchor and an optional raised surface.
class FakeView : public IBuildView {
public:
    // A negative terrainY, the default, makes BindTerrain return an empty function: a building
    // without a raised surface.
    explicit FakeView(Vector3 anchor, float terrainY = -1.0f) : anchor(anchor), terrainY(terrainY) {}
    Vector3 GetAnchorPosition() const override { return anchor; }
    TerrainCalc BindTerrain(const std::vector<ScriptableBoundInfo>& terrain) override {
        bound = terrain;
        if (terrainY < 0.0f) {
            return {};
        }
        // The returned function captures this and reads the stored boxes at call time, so the view
        // has to outlive every call to it. Outside the boxes it returns false and leaves the point
        // unchanged.
        return [this](Vector3& p) {
            for (const ScriptableBoundInfo& b : bound) {
                if (p.x >= b.Min.x && p.x <= b.Max.x && p.z >= b.Min.z && p.z <= b.Max.z) {
                    p.y = terrainY;
                    return true;
                }
            }
            return false;
        };
    }
    Vector3 anchor;
    float terrainY;
    std::vector<ScriptableBoundInfo> bound;
};

Game::DRBuild Price(int count) {
    Game::DRBuild row;
    // The count goes into the fifth tab-separated column; the leading tab leaves the first one
    // empty.
    row.ParseDataRow("\t1\t\t2\t" + std::to_string(count) + "\t1", nullptr);
    return row;
}

ScriptableBoundInfo Box(float x0, float z0, float x1, float z1) {
    return {Vector3(x0, 0, z0), Vector3(x1, 0, z1)};
}

// A world spanning platform columns and rows -2..2, nothing open yet.
class MapDataTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        QuarnTest::WorldTest::SetUp();
        // The bounds must be set before BuildAStar, which sizes the grid from them. The outermost
        // platform centres lie at 10 and reach 3.25 further, hence 13.25. The width of 26.5 is 106
        // cells of 0.25, and the grid has 107 columns.
        map.BoundMin = Vector3(-13.25f, 0, -13.25f);
        map.BoundMax = Vector3(13.25f, 0, 13.25f);
        map.BuildAStar();
    }
    std::shared_ptr<PlatformData> Platform(int x, int z) {
        ScriptablePlatform record{Vector3(5.0f * x, 0, 5.0f * z), 1, RoadType::ALL};
        auto p = std::make_shared<PlatformData>(record, Vector3(0), Vector3(1), nullptr);
        map.AddPlatform(p);
        return p;
    }
    void Open(const std::shared_ptr<PlatformData>& p) {
        // Sets the flag on the record as well as adding it to the map's open platforms; it is the
        // second call that turns the platform's square into ground.
        p->Open = true;
        map.AddOpenPlatform(p);
    }
    // Takes world coordinates, unlike CountWalkable, which goes through the nodes by column and
    // row.
    int Cell(float x, float z) const { return map.GetAStarBlockValue(x, z); }
    int CountWalkable() const {
        int n = 0;
        for (int i = 0; i < map.GetAStarMap()->GetNumCols(); ++i) {
            for (int j = 0; j < map.GetAStarMap()->GetNumRows(); ++j) {
                n += map.GetAStarMap()->GetNode(i, j)->Block == 0;
            }
        }
        return n;
    }

    MapData map;
};

} // namespace

TEST(QuarnUtilsTest, IndicesByPlatformAndObjectRule) {
    struct Case {
        Vector3 pos;
        bool isBuild;
        int x, z, index;
    };
    // The index is x + 10000 * z: (2, -1) gives 2 - 10000 = -9998. Platforms divide by 5 and round
    // halves to even, so 12.5 gives 2 and 17.5 gives 4. For objects the border between -1 and 0
    // lies slightly further in: -2.46 already gives -1, -2.45 still gives 0.
    const Case cases[] = {
        {Vector3(10, 0, -5), false, 2, -1, -9998},
        {Vector3(7.45f, 0, 0), true, 1, 0, 1},
        {Vector3(7.6f, 0, 0), true, 2, 0, 2},
        {Vector3(12.5f, 0, 0), false, 2, 0, 2}, // halves go to the even neighbour
        {Vector3(17.5f, 0, 0), false, 4, 0, 4},
        {Vector3(-2.5f, 0, -2.46f), true, -1, -1, -10001},
        {Vector3(-2.45f, 0, 2.5f), true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MapObjectData d;
        d.SetPosition(c.pos, c.isBuild);
        EXPECT_EQ(d.XIndex, c.x) << c.pos.x;
        EXPECT_EQ(d.ZIndex, c.z) << c.pos.z;
        EXPECT_EQ(d.Index, c.index) << c.pos.x << "," << c.pos.z;
    }
    // Neighbours of -9998 (x 2, z -1) by index arithmetic.
    EXPECT_EQ(QuarnUtils::MakeIndex(1, -1), -9998 - 1);
    EXPECT_EQ(QuarnUtils::MakeIndex(2, 0), -9998 + 10000);
}

TEST_F(MapDataTest, FreshGridHasNoGroundAndAnOpenPlatformIsA26CellSquare) {
    EXPECT_EQ(map.GetAStarMap()->GetNumCols(), 107);
    EXPECT_EQ(CountWalkable(), 0);
    Open(Platform(1, 0));
    // A half width of 3.25 makes the square 6.5 / 0.25 = 26 cells wide. That is more than the
    // spacing of 5, so the squares of neighbouring platforms overlap.
    EXPECT_EQ(CountWalkable(), 26 * 26);
    EXPECT_EQ(Cell(1.75f, 0), 0); // 5 - 3.25
    EXPECT_EQ(Cell(1.74f, 0), 1);
    EXPECT_EQ(Cell(8.24f, 3.24f), 0);
    EXPECT_EQ(Cell(8.25f, 0), 1); // the edge on a cell border takes no further cell
    EXPECT_EQ(Cell(100, 100), 1); // off the grid
}

TEST_F(MapDataTest, MakingGroundSkipsExactlyTwoAndTurnsThreeIntoZero) {
    map.SetBlockValue(Vector3(0, 0, 0), Vector3(0.25f, 0, 0.25f), true); // 1 -> 3
    EXPECT_EQ(Cell(0.1f, 0.1f), 3);
    Open(Platform(0, 0));
    EXPECT_EQ(Cell(0.1f, 0.1f), 0);                                      // 3 -> 0
    map.SetBlockValue(Vector3(1, 0, 1), Vector3(1.25f, 0, 1.25f), true); // 0 -> 2
    // Taking ground away turns the 0 at 0.1 into 1, but the blocked cell at 1.1 keeps its 2 and
    // therefore drops straight to 0 when its block is lifted at the end.
    map.SetWalkAble(-1, 2, -1, 2, false);
    EXPECT_EQ(Cell(1.1f, 1.1f), 2); // exactly 2 is left alone either way
    EXPECT_EQ(Cell(0.1f, 0.1f), 1);
    map.SetWalkAble(-1, 2, -1, 2, true);
    EXPECT_EQ(Cell(1.1f, 1.1f), 2);
    map.SetBlockValue(Vector3(1, 0, 1), Vector3(1.25f, 0, 1.25f), false);
    EXPECT_EQ(Cell(1.1f, 1.1f), 0);
}

TEST_F(MapDataTest, RectanglesReachingOffTheGridAreClipped) {
    // 1e30 is far beyond the range of an int, so the limits have to be clipped before they are
    // converted to cell indices.
    map.SetWalkAble(-1000, 1000, -1000, 1e30f, true);
    EXPECT_EQ(CountWalkable(), 107 * 107);
    map.SetBlockValue(Vector3(12, 0, 12), Vector3(500, 0, 500), true);
    EXPECT_EQ(Cell(13.2f, 13.2f), 2);
}

TEST_F(MapDataTest, FinishedBuildingAppliesBaseThenFinalThenWalkable) {
    Open(Platform(0, 0));
    const Game::DRBuild row = Price(10);
    ScriptableBuild record;
    record.Pos = Vector3(0, 0, 0);
    record.Base.push_back(Box(-1, -1, 0, 0));
    record.Final.push_back(Box(-1, -1, 1, 1)); // over ground (0 -> 2) and ...
    record.Final.push_back(Box(5, 5, 6, 6));   // ... over no ground (1 -> 3)
    // Reaches past the platform's edge at 3.25, so the cell at (4, 4), which lies in neither Final
    // box, gets its ground from this box: 1 -> 0.
    record.Walkable.push_back(Box(-1, -1, 6, 6));
    auto build = std::make_shared<BuildData>(record, nullptr, &row);
    // The paid cost equals the price in the row, which makes the building finished; its Final and
    // Walkable boxes then count.
    build->Cost = 10;
    map.AddBuild(build);
    map.OnReadComplete();
    EXPECT_TRUE(build->Open);
    EXPECT_TRUE(build->PlatformOpen);
    EXPECT_EQ(Cell(0.5f, 0.5f), 2); // stays blocked under the walkable box
    EXPECT_EQ(Cell(5.5f, 5.5f), 0); // 3 became walkable ground
    EXPECT_EQ(Cell(4, 4), 0);
}

TEST_F(MapDataTest, UnfinishedFoundationBlocksOnlyOnceItsGroundOpens) {
    const Game::DRBuild row = Price(50);
    ScriptableBuild record;
    record.Pos = Vector3(5, 0, 0);
    record.Base.push_back(Box(4, -1, 6, 1));
    FakeView view(Vector3(5, 0, 0));
    auto build = std::make_shared<BuildData>(record, &view, &row);
    map.AddBuild(build);
    auto home = Platform(0, 0);
    auto next = Platform(1, 0);
    Open(home);
    map.OnReadComplete();
    map.ComputeOpenAble();
    EXPECT_FALSE(build->PlatformOpen);
    // A plain 1 means no ground and no block: the foundation is held back while its platform is
    // closed.
    EXPECT_EQ(Cell(5, 0), 1);
    EXPECT_TRUE(map.GetNewUnlockBuild().empty());

    Open(next);
    // Has to come after the ground is made, so that the cell goes 1 -> 0 -> 2. A block set first
    // would give 3, and making ground would then turn it into 0 and lose the block.
    map.OnPlatformOpen(*next);
    const auto unlocked = map.GetNewUnlockBuild();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], build);
    EXPECT_EQ(Cell(5, 0), 2);
    EXPECT_TRUE(map.GetNewUnlockBuild().empty()); // never returned again
}

TEST_F(MapDataTest, TerrainIsAskedOnlyOffGroundAndMaySetHeight) {
    const Game::DRBuild row = Price(0);
    ScriptableBuild record;
    // The box starts at x = 6, beyond the platform's edge at 3.25, so points on it have no ground
    // and need the terrain function.
    record.Terrain.push_back(Box(6, -1, 12, 1));
    FakeView view(Vector3(0), 0.7f);
    auto build = std::make_shared<BuildData>(record, &view, &row);
    map.AddBuild(build);
    Open(Platform(0, 0));
    map.OnReadComplete();
    // A price of 0 is met without any payment, so the surface is registered while the map is being
    // completed.
    ASSERT_EQ(map.terrainCalcs.size(), 1u);
    EXPECT_EQ(view.bound.size(), 1u);
    // The height of 5 serves as a marker: it survives on a walkable cell and is replaced by 0.7 on
    // the raised surface.
    Vector3 onGround(1, 5, 0);
    EXPECT_TRUE(map.WalkAble(onGround));
    EXPECT_EQ(onGround.y, 5); // a walkable cell never reaches the terrain
    Vector3 onDeck(8, 5, 0);
    EXPECT_TRUE(map.WalkAble(onDeck));
    EXPECT_FLOAT_EQ(onDeck.y, 0.7f);
    Vector3 inWater(8, 0, 5);
    EXPECT_FALSE(map.WalkAble(inWater));
}

TEST_F(MapDataTest, CollisionObjectsBlockOnOpenPlatformsUntilReleased) {
    ScriptableDecoration tree{Vector3(1, 0, 1), Vector3(1), Vector3(0.5f, 0, 0.5f), Vector3(1.5f, 0, 1.5f),
                              "Tree"};
    ScriptableTreasure chest{Vector3(-1, 0, -1), Vector3(1), Vector3(-1.5f, 0, -1.5f),
                             Vector3(-0.5f, 0, -0.5f), 1};
    ScriptableDecoration far{Vector3(10, 0, 10), Vector3(1), Vector3(9, 0, 9), Vector3(11, 0, 11), "Rock"};
    auto d = std::make_shared<DecorationData>(tree);
    auto t = std::make_shared<TreasureData>(chest);
    auto f = std::make_shared<DecorationData>(far);
    map.AddCollision(d);
    map.AddCollision(f);
    map.AddCollision(t);
    Open(Platform(0, 0));
    // This platform exists but stays closed, so the rock standing on it at (10, 10) must keep
    // PlatformOpen false.
    Platform(2, 2);
    map.OnReadComplete();
    EXPECT_TRUE(d->PlatformOpen);
    EXPECT_FALSE(f->PlatformOpen);
    EXPECT_EQ(Cell(1, 1), 2);
    EXPECT_EQ(Cell(-1, -1), 2);
    // Releasing the chest takes only its block away: 2 -> 0, with the ground still there.
    map.SetCollisionActive(*t, false);
    EXPECT_EQ(Cell(-1, -1), 0);
}

TEST_F(MapDataTest, OpenAbleThroughTheFourNeighboursOnly) {
    auto centre = Platform(0, 0);
    auto east = Platform(1, 0);
    auto west = Platform(-1, 0);
    auto north = Platform(0, 1);
    auto south = Platform(0, -1);
    auto diagonal = Platform(1, 1);
    auto far = Platform(2, 0);
    // The platform must be open before ComputeOpenAble runs, since openness spreads from it. The
    // one at (1, 1) touches it just diagonally and the one at (2, 0) is two steps away, so neither
    // qualifies.
    Open(centre);
    map.ComputeOpenAble();
    for (const auto& p : {east, west, north, south}) {
        EXPECT_TRUE(p->OpenAble) << p->Index;
    }
    EXPECT_FALSE(diagonal->OpenAble);
    EXPECT_FALSE(far->OpenAble);
    EXPECT_FALSE(centre->OpenAble); // open platforms are left alone
    EXPECT_TRUE(map.IsPlatformOpen(0, 0));
    EXPECT_FALSE(map.IsPlatformOpen(1, 0));
    EXPECT_FALSE(map.IsPlatformOpen(4, 4)); // no such platform
}

TEST_F(MapDataTest, DuplicatePlatformIndexIsALayoutError) {
    Platform(1, 1);
    // 5.4 / 5 and 4.9 / 5 both round to 1, giving 1 + 10000 = 10001, which is taken. The second
    // platform is refused and the first stays in place.
    ScriptablePlatform again{Vector3(5.4f, 0, 4.9f), 1, RoadType::ALL};
    EXPECT_FALSE(map.AddPlatform(std::make_shared<PlatformData>(again, Vector3(0), Vector3(1), nullptr)));
    EXPECT_TRUE(log.ContainsPart("two platforms at index 10001"));
    EXPECT_EQ(map.allPlatform.size(), 1u);
}

TEST_F(MapDataTest, WalkSlidesByComparingSignedDifferences) {
    Open(Platform(0, 0));
    // The block covers the target (-2, 2) but neither (3, 2) nor (-2, 0), so both slides remain
    // possible and the comparison has to choose.
    map.SetBlockValue(Vector3(-2.5f, 0, 1.5f), Vector3(-1.5f, 0, 2.5f), true);
    // The target is blocked and both slides are open; dz = 2 > dx = -5, so the z-only slide
    // wins although the move is mostly along -x.
    EXPECT_EQ(map.Walk(Vector3(3, 0, 0), Vector3(-2, 0, 2)), Vector3(3, 0, 2));
    EXPECT_EQ(map.Walk(Vector3(-2, 0, 0), Vector3(-2, 3, 0)),
              Vector3(-2, 3, 0)); // walkable target keeps its y
    Vector3 step;
    // dz <= dx: the x-only slide first.
    step = map.Walk(Vector3(0, 0, 3), Vector3(1, 0, 4));
    // z = 4 lies past the platform's edge at 3.25, so the target fails; (1, 3) is still ground.
    EXPECT_EQ(step, Vector3(1, 0, 3));
    // Nothing but the start is walkable: stay.
    step = map.Walk(Vector3(3, 0, 3), Vector3(4, 0, 4));
    // 4 is over the edge on both axes, so the slides to (4, 3) and (3, 4) fail along with the
    // target.
    EXPECT_EQ(step, Vector3(3, 0, 3));
    // Neither end nor start walkable: the target comes back unchanged.
    step = map.Walk(Vector3(20, 0, 20), Vector3(21, 1, 21));
    EXPECT_EQ(step, Vector3(21, 1, 21));
}

TEST_F(MapDataTest, FindPathRelinksLazilyAndConvertsCellsToPoints) {
    Open(Platform(0, 0));
    // The leftover point shows that FindPath replaces the contents of the list instead of
    // appending to it.
    std::vector<Vector3> points{Vector3(9)};
    // Opening the platform changed cells, so the links between them are stale until the next
    // search rebuilds them.
    EXPECT_TRUE(map.IsAStarDirty());
    ASSERT_TRUE(map.FindPath(Vector3(1.1f, 0, 1.1f), Vector3(1.1f, 0, 1.1f), points));
    EXPECT_FALSE(map.IsAStarDirty());
    // A point is the lower corner of its cell: (1.1 + 13.25) / 0.25 = 57.4 gives cell 57, and
    // -13.25 + 57 * 0.25 = 1.
    EXPECT_EQ(points, std::vector<Vector3>{Vector3(1, 0, 1)}); // same cell: one point
    ASSERT_TRUE(map.FindPath(Vector3(-3, 0, 0), Vector3(3, 0, 0), points));
    EXPECT_EQ(points.front(), Vector3(-3, 0, 0));
    EXPECT_EQ(points.back(), Vector3(3, 0, 0));
    // A wall across the platform, with the relink deferred to the next search.
    map.SetBlockValue(Vector3(-0.25f, 0, -3.25f), Vector3(0.25f, 0, 3.25f), true);
    EXPECT_TRUE(map.IsAStarDirty());
    // The wall runs from z = -3.25 to 3.25, the full width of the platform, so there is no way
    // round it. A failed search also empties the list, leaving nothing of the earlier path.
    EXPECT_FALSE(map.FindPath(Vector3(-3, 0, 0), Vector3(3, 0, 0), points));
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(map.FindPath(Vector3(-3, 0, 0), Vector3(300, 0, 0), points)); // off the grid
}

TEST_F(MapDataTest, ClearEmptiesEverythingAndANewGridCanBeBuilt) {
    Open(Platform(0, 0));
    map.Clear();
    EXPECT_TRUE(map.allPlatform.empty());
    EXPECT_TRUE(map.openPlatform.empty());
    // After Clear a cell reads 1, just like a position off the grid, so callers see missing ground
    // rather than an error.
    EXPECT_EQ(Cell(0, 0), 1);
    std::vector<Vector3> points;
    EXPECT_FALSE(map.FindPath(Vector3(0), Vector3(1, 0, 1), points));
    map.BuildAStar();
    // The platform opened before Clear must not come back: the new grid starts without ground.
    EXPECT_EQ(CountWalkable(), 0);
}
