/*
 * Checks how floor tiles are packed into per-draw matrix arrays, how a road value picks a tile and
 * a turn, and how the map object passes tiles and a material on to its renderers. The fixture
 * pairs a recording backend with one camera. A test queues tiles with Render or UpdateRender, runs
 * a step, and then reads the recorded draws back from the backend. Tests of the packing also look
 * straight into the matrix arrays, without a step.
 */
#include "map/render/GraphicsMeshRenderer.h"
#include "map/render/MapUtils.h"
#include "map/render/QuarnMap.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/null/RecordingBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarn;
using Engine::Vector3;

namespace {

// A world with a recording renderer and one camera that sees everything.
class FloorRenderTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Screen::SetResolution(540, 1140, false);
        renderer = std::make_unique<Engine::Renderer>(std::make_unique<Engine::RecordingBackend>());
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        floor.Mesh = Engine::Primitives::Box();
        floor.Material = Engine::MakeMaterial(Engine::Shaders::LIT, {1, 1, 1, 1}, nullptr, "Sand");
    }
    void TearDown() override {
        // Releases the renderer while the base fixture's world still exists; left to the member
        // destructor, it would go only after TearDown had finished.
        renderer.reset();
        WorldTest::TearDown();
    }
    std::vector<int> DrawnCounts() {
        // The step has to come first, because the draws queued by Render are read from the backend
        // after it.
        Step();
        std::vector<int> counts;
        for (const Engine::DrawRecord& r : renderer->GetBackendAs<Engine::RecordingBackend>().GetDraws()) {
            counts.push_back(r.instanceCount);
        }
        return counts;
    }
    void AddTiles(int n) {
        for (int i = 0; i < n; ++i) {
            // Tile i stands at x = 5 * i, so a matrix can be traced back to its item by its
            // translation.
            floor.Add(Vector3(5.0f * static_cast<float>(i), 0, 0), Vector3(0), Vector3(1));
        }
    }

    std::unique_ptr<Engine::Renderer> renderer;
    GraphicsMeshRenderer floor;
};

} // namespace

TEST_F(FloorRenderTest, PacksAtMost1023MatricesPerDraw) {
    AddTiles(1023);
    EXPECT_EQ(floor.GetActiveMatrixList().size(), 2u); // a full array and a fresh empty one
    floor.Render();
    EXPECT_EQ(DrawnCounts(), std::vector<int>{1023});
    // The 1024th tile lands in the second array and gives a second draw with one instance. While
    // that array was empty it produced no draw.
    AddTiles(1);
    floor.Render();
    EXPECT_EQ(DrawnCounts(), (std::vector<int>{1023, 1}));
}

TEST_F(FloorRenderTest, DeactivatingRepacksAndMovingRewritesInPlace) {
    AddTiles(3);
    floor.SetActive(0, false);
    EXPECT_EQ(floor.GetCount(), 2);
    // An inactive item has the packed index -1, and the items behind it close the gap: items 1 and
    // 2 now take slots 0 and 1.
    EXPECT_EQ(floor.GetPackedIndex(0), -1);
    EXPECT_EQ(floor.GetPackedIndex(1), 0);
    EXPECT_EQ(floor.GetPackedIndex(2), 1);
    // Column 3 of a matrix holds the translation, so the first packed matrix is now that of item
    // 1, at x = 5.
    EXPECT_EQ((*floor.GetActiveMatrixList()[0])[0][3], Engine::Vector4(5, 0, 0, 1));

    // The argument is the item index, not the packed slot: item 2 is rewritten in slot 1.
    floor.SetTransform(2, Vector3(1, 2, 3), Vector3(0), Vector3(1));
    EXPECT_EQ((*floor.GetActiveMatrixList()[0])[1][3], Engine::Vector4(1, 2, 3, 1));
    // An inactive item's move shows only once it is back on.
    floor.SetTransform(0, Vector3(9, 9, 9), Vector3(0), Vector3(1));
    EXPECT_EQ(floor.GetCount(), 2);
    floor.SetActive(0, true);
    EXPECT_EQ((*floor.GetActiveMatrixList()[0])[0][3], Engine::Vector4(9, 9, 9, 1));
    floor.SetActive(7, false); // unknown indices are ignored
    floor.SetTransform(-1, Vector3(0), Vector3(0), Vector3(1));
    floor.Clear();
    EXPECT_EQ(floor.GetCount(), 0);
    // Add returns the item index, and after Clear the numbering starts again at 0.
    EXPECT_EQ(floor.Add(Vector3(0), Vector3(0), Vector3(1)), 0);
    floor.Render();
    EXPECT_EQ(DrawnCounts(), std::vector<int>{1});
}

TEST(MapUtilsTest, RoadPatternsPickTileAndTurn) {
    struct Case {
        int road, tile, turn;
    };
    // Columns are road value, expected tile and expected turn. Several values share a tile and
    // differ in the turn: 2 and 4 both use tile 5, turned by 180 and 270. The values 16 and -1
    // both give tile 1 unturned.
    const Case cases[] = {{0, 0, 0},   {1, 6, 0},  {2, 5, 180},  {4, 5, 270}, {6, 4, 0},  {7, 7, 90},
                          {11, 1, 90}, {13, 3, 0}, {14, 2, 180}, {15, 2, 0},  {16, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        const MapUtils::FloorData f = MapUtils::GetPlatform(static_cast<RoadType>(c.road));
        EXPECT_EQ(f.Index, c.tile) << c.road;
        EXPECT_EQ(f.RotateY, c.turn) << c.road;
        EXPECT_EQ(f.ScaleX, 1);
    }
}

TEST_F(FloorRenderTest, MapHolderDrawsEachFloorWithTheChosenMaterial) {
    QuarnMap map;
    map.UpdateRender(); // nothing before the scene is there
    EXPECT_TRUE(DrawnCounts().empty());
    FloorAssets assets;
    for (auto& mesh : assets.FloorMesh) {
        mesh = Engine::Primitives::Box();
    }
    assets.FloorMaterial[0] = Engine::MakeMaterial(Engine::Shaders::LIT, {1, 1, 0, 1}, nullptr, "Floor1");
    assets.FloorMaterial[1] = Engine::MakeMaterial(Engine::Shaders::LIT, {0, 1, 0, 1}, nullptr, "Floor2");
    map.OnMapLoaded(assets);
    ASSERT_NE(map.GetHole(), nullptr);
    EXPECT_EQ(map.GetBuild()->GetGameObject()->GetName(), "BuildLayer");
    // An index without a renderer gives null, so callers with an unchecked index have to test the
    // result.
    EXPECT_EQ(map.GetRenderer(8), nullptr);

    const MapUtils::FloorData shu = MapUtils::GetPlatform(RoadType::SHU);
    map.GetRenderer(shu.Index)->Add(Vector3(0), Vector3(0, static_cast<float>(shu.RotateY), 0), Vector3(1));
    // Ids are one above the array index: id 2 selects FloorMaterial[1], which is why the draw
    // below carries the name Floor2 after two further calls with unknown ids.
    map.SetFloorMaterialId(2);
    map.SetFloorMaterialId(3); // no third material: kept
    map.SetFloorMaterialId(4);
    map.UpdateRender();
    Step();
    const auto& draws = renderer->GetBackendAs<Engine::RecordingBackend>().GetDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].materialName, "Floor2");
    EXPECT_FALSE(draws[0].castShadows);
    map.ClearFloor();
    map.UpdateRender();
    EXPECT_TRUE(DrawnCounts().empty());
}
