#include "map/layout/WorldDataManager.h"

#include "engine/core/GameObject.h"
#include "framework/resource/ResourceComponent.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Quarn;

namespace {

class WorldDataManagerTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        // The base set-up resets the runtime, so it has to run before the resource object is
        // created.
        WorldTest::SetUp();
        std::filesystem::create_directories(root / "Game/WorldData");
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(root);
        manager.Reset();
    }
    void TearDown() override {
        manager.Reset();
        WorldTest::TearDown();
    }
    void Write(int id, const std::string& text) {
        std::ofstream(root / ("Game/WorldData/World" + std::to_string(id) + ".asset")) << text;
    }
    static std::string Layout(float x) {
        return R"({"PlayerPos": [)" + std::to_string(x) +
               R"(, 0, 0], "BoundMin": [0,0,0], "BoundMax": [0,0,0]})";
    }

    QuarnTest::TempFolder folder;
    // Refers to the path inside folder, so folder must stay declared above it.
    const std::filesystem::path& root = folder.Path();
    Framework::ResourceComponent* resource = nullptr;
    WorldDataManager& manager = WorldDataManager::Instance();
};

} // namespace

TEST_F(WorldDataManagerTest, LoadsWorldsOneToOpenWorldAndCompletesAfterTheLast) {
    EXPECT_TRUE(manager.LoadComplete()); // nothing requested
    EXPECT_EQ(WorldDataManager::GetWorldAssetName(2), "Assets/Game/WorldData/World2.asset");
    for (int id = 1; id <= 4; ++id) {
        Write(id, Layout(static_cast<float>(id)));
    }
    resource->SetMaxLoadsPerFrame(1);
    Step();
    manager.LoadAllWorld(*resource, 3);
    EXPECT_FALSE(manager.LoadComplete());
    Step(2);
    EXPECT_FALSE(manager.LoadComplete());
    Step();
    EXPECT_TRUE(manager.LoadComplete());
    ASSERT_NE(manager.GetWorldData(3), nullptr);
    EXPECT_EQ(manager.GetWorldData(3)->PlayerPos.x, 3.0f);
    // World 4 was never requested: the generator makes it. Past the last world there is none.
    ASSERT_NE(manager.GetWorldData(4), nullptr);
    EXPECT_EQ(manager.GetWorldData(4)->PlayerPos.x, 0.0f);
    EXPECT_EQ(manager.GetWorldData(51), nullptr);
    EXPECT_TRUE(log.ContainsPart("World 51 has no loaded layout"));
}

TEST_F(WorldDataManagerTest, MissingOrBrokenLayoutIsLoggedAndNeverCompletes) {
    Write(1, Layout(1));
    Write(2, R"({"PlayerPos": [0, 0]})");
    Step();
    manager.LoadAllWorld(*resource, 3);
    Step(3);
    EXPECT_FALSE(manager.LoadComplete());
    EXPECT_NE(manager.GetWorldData(1), nullptr);
    EXPECT_EQ(manager.GetWorldData(2), nullptr);
    EXPECT_TRUE(
        log.ContainsPart("Load WorldData Fail Assets/Game/WorldData/World2.asset: PlayerPos: expected"));
    int failures = 0;
    for (const std::string& line : log.Texts()) {
        failures += line.starts_with("Load WorldData Fail ");
    }
    EXPECT_EQ(failures, 2); // the broken world 2 and the missing world 3
}
