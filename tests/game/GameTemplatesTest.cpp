#include "GameTestWorld.h"

#include "app/GameComponents.h"
#include "engine/anim/Animator.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include <filesystem>

using namespace Quarn;

namespace {

class GameTemplatesTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Framework::RegisterEngineComponents(registry);
        Game::GameComponents::RegisterAll(registry);
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
    }
    Framework::ObjectTreeResult Read(const std::string& name) {
        const std::string path =
            std::string(QUARN_SOURCE_DIR) + "/assets/Game/SceneTemplate/" + name + ".prefab";
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Framework::ObjectTreeReader(registry, resource)
            .ReadTemplate("Assets/Game/SceneTemplate/" + name + ".prefab", bytes);
    }
    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;
};

TEST_F(GameTemplatesTest, EveryShippedTemplateReads) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUARN_SOURCE_DIR) + "/assets/Game/SceneTemplate")) {
        const auto result = Read(entry.path().stem().string());
        EXPECT_TRUE(result.Ok()) << result.error;
        ++count;
    }
    EXPECT_GE(count, 8);
}

TEST_F(GameTemplatesTest, DiggerTemplateDigsOneCycleThroughItsAnimationEvents) {
    const auto result = Read("Man");
    ASSERT_TRUE(result.Ok()) << result.error;
    Engine::GameObject::Destroy(man);
    man = Engine::GameObject::Instantiate(result.roots[0]);
    man->SetActive(true);
    Play(1);
    LoadScene();
    Play(1);
    ASSERT_NE(player->GetAnimator(), nullptr);
    ASSERT_NE(player->GetSandView(11), nullptr);
    player->StartDig();
    EXPECT_TRUE(player->IsDigging);
    Play(36); // 1.2 s: the cycle's end event clears the flag
    EXPECT_FALSE(player->IsDigging);
    EXPECT_EQ(player->GetAnimator()->GetFloat("DigValue"), 0.0f);
}

} // namespace
