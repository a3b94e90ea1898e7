/*
 * Loads scenes from JSON files in the fixture's asset folder and checks the events, the active
 * scene and what remains after a failure. SetUp subscribes to the success, failure and progress
 * events and turns each into a line of events, so a test can compare the whole sequence. A request
 * is only queued at first; Step carries it out, whereas a repeated request is refused at once and
 * an unload takes effect directly.
 */
#include "FrameworkFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/scene/SceneComponent.h"

#include <string>
#include <vector>

using namespace Framework;

namespace {

class SceneComponentTest : public QuarnTest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        assets.Write("Game/Icon.txt", "icon");
        assets.Write("Game/Scenes/Game.scene",
                     R"({"name": "Game", "objects": [{"name": "Man"}, {"name": "Camera"}]})");
        // Valid JSON with a number where a name belongs, so the load fails on the content and not
        // on the syntax.
        assets.Write("Game/Scenes/Broken.scene", R"({"objects": [{"name": 5}]})");
        scene = GameEntry::Scene;
        scene->LoadSceneSuccess.Subscribe([this](const LoadSceneSuccessEventArgs& e) {
            // Adds " mine" when the event carries the same pointer that was passed to LoadScene,
            // which shows that user data comes through unchanged.
            events.push_back("ok " + e.SceneAssetName + (e.UserData == this ? " mine" : ""));
        });
        scene->LoadSceneFailure.Subscribe(
            [this](const LoadSceneFailureEventArgs& e) { events.push_back("fail " + e.ErrorMessage); });
        scene->LoadSceneUpdate.Subscribe([this](const LoadSceneUpdateEventArgs& e) {
            // Progress is a fraction and is written as a whole percentage: 0.5 becomes "progress
            // 50".
            events.push_back("progress " + std::to_string(static_cast<int>(e.Progress * 100)));
        });
    }
    SceneComponent* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneComponentTest, LoadedSceneBecomesTheActiveSceneAndUnloads) {
    const std::string game = "Assets/Game/Scenes/Game.scene";
    scene->LoadScene(game, 0, this);
    EXPECT_TRUE(scene->SceneIsLoading(game));
    // Refused because the first request is still pending. The failure is raised before any frame
    // runs, so it stands first in events, and the pending load goes on undisturbed.
    scene->LoadScene(game, 0, this);
    Step();
    ASSERT_TRUE(scene->SceneIsLoaded(game));
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    EXPECT_EQ(active, scene->GetScene(game));
    EXPECT_EQ(active->GetName(), "Game");
    ASSERT_NE(active->FindRoot("Man"), nullptr);
    EXPECT_TRUE(active->FindRoot("Man")->IsActiveInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"fail Scene asset '" + game + "' is being loaded.",
                                                "progress 50", "progress 100", "ok " + game + " mine"}));
    // No Step follows: the scene is already gone from the loaded names when the call returns.
    EXPECT_TRUE(scene->UnloadScene(game));
    EXPECT_FALSE(scene->SceneIsLoaded(game));
    EXPECT_TRUE(scene->GetLoadedSceneAssetNames().empty());
}

TEST_F(SceneComponentTest, BrokenOrMissingScenesFailWithTheReason) {
    // Taken before the requests, since other scenes may already be loaded; the later check
    // compares against this number and not against zero.
    const size_t scenesBefore = Engine::SceneManager::GetLoadedScenes().size();
    scene->LoadScene("Assets/Game/Scenes/Broken.scene");
    scene->LoadScene("Assets/Game/Scenes/Nope.scene");
    scene->LoadScene("Assets/../Game.scene");
    Step(2);
    ASSERT_EQ(events.size(), 3u);
    // The message leads to the faulty value by its path: "/objects/0/name" is the name of the
    // first object.
    EXPECT_EQ(events[0],
              "fail Assets/Game/Scenes/Broken.scene: /objects/0/name: expected a string, got an integer");
    EXPECT_NE(events[1].find("not found"), std::string::npos) << events[1];
    EXPECT_NE(events[2].find("leave the asset root"), std::string::npos) << events[2];
    EXPECT_EQ(Engine::SceneManager::GetLoadedScenes().size(), scenesBefore)
        << "a failed scene leaves nothing";
    EXPECT_FALSE(scene->SceneIsLoading("Assets/Game/Scenes/Broken.scene"));
}

} // namespace
