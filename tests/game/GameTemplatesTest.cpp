#include "GameTestWorld.h"

#include "app/GameComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"
#include "game/characters/ChangeShovelComponent.h"
#include "kernel/utils/TransformExtension.h"

#include <filesystem>
#include <nlohmann/json.hpp>

using namespace Quarn;

namespace {

class GameTemplatesTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // Engine and game components both have to be registered, since templates are read with
        // this registry and hold components of both kinds.
        Framework::RegisterEngineComponents(registry);
        Game::GameComponents::RegisterAll(registry);
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
    }
    // Takes a template's bare name, such as "Man", and gives the reader both the file's bytes and
    // the asset name it goes by in the game. The extra parentheses around the first iterator keep
    // the compiler from reading the line as a function declaration.
    Framework::ObjectTreeResult Read(const std::string& name) {
        const std::string path =
            std::string(QUARN_SOURCE_DIR) + "/assets/Game/SceneTemplate/" + name + ".prefab";
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Framework::ObjectTreeReader(registry, resource)
            .ReadTemplate("Assets/Game/SceneTemplate/" + name + ".prefab", bytes);
    }
    // The digger from its template, attached to the world as the game does.
    void LoadDigger() {
        // Swaps the base world's bare object for a copy of the template. The copy is switched on
        // and given a frame before LoadScene builds the world around it, then another so that the
        // loaded world has run once.
        const auto result = Read("Man");
        ASSERT_TRUE(result.Ok()) << result.error;
        Engine::GameObject::Destroy(man);
        man = Engine::GameObject::Instantiate(result.roots[0]);
        man->SetActive(true);
        Play(1);
        LoadScene();
        Play(1);
    }
    // Searches below the current digger by name. Call it after LoadDigger, because the nodes of
    // the earlier "Man" go away with it.
    Engine::Transform* Node(std::string_view name) const {
        return Kernel::TransformExtension::FindTree(man->GetTransform(), name);
    }
    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;
};

// Every moving part of the digger turns about its joint: its node stands at the joint the art
// gives, under the part the art hangs it from, with the part's mesh below it.
TEST_F(GameTemplatesTest, DiggerPartsStandAtTheirJoints) {
    const auto result = Read("Man");
    ASSERT_TRUE(result.Ok()) << result.error;
    Engine::GameObject* digger = result.roots[0];
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/Models/Man.parts.json");
    // The expected values come from the file that describes the art, so a changed model is checked
    // against its own numbers instead of constants kept here.
    const auto parts = nlohmann::json::parse(in).at("parts");
    ASSERT_GE(parts.size(), 9u);
    for (const auto& part : parts) {
        const std::string name = part.at("name");
        Engine::Transform* node = Kernel::TransformExtension::FindTree(digger->GetTransform(), name);
        ASSERT_NE(node, nullptr) << name;
        const auto& pivot = part.at("pivot");
        const Engine::Vector3 joint(pivot[0].get<float>(), pivot[1].get<float>(), pivot[2].get<float>());
        // The pivot is compared with a world position, so the template's root has to stand unmoved
        // and unscaled at the origin. A distance under 0.001 allows for rounding.
        EXPECT_LT(glm::distance(node->GetPosition(), joint), 1e-3f) << name;
        const std::string parent = part.at("parent");
        // An empty parent name means that the part hangs directly from the root, "Man".
        EXPECT_EQ(node->GetParent()->GetGameObject()->GetName(), parent.empty() ? "Man" : parent) << name;
        // Only parts marked as a group must have a mesh below them; for the others just the place
        // and the parent are checked.
        if (part.at("group").get<bool>()) {
            ASSERT_EQ(node->GetChildCount() > 0, true) << name;
            auto* filter = node->GetChild(0)->GetGameObject()->GetComponent<Engine::MeshFilter>();
            ASSERT_NE(filter, nullptr) << name;
            EXPECT_NE(filter->GetMesh(), nullptr) << name;
        }
    }
}

TEST_F(GameTemplatesTest, DiggerShowsItsSandPilesAndChangesOnlyItsShovel) {
    LoadDigger();
    Engine::Transform* soil = Node("Dummy_Soil");
    ASSERT_NE(soil, nullptr);
    for (int i = 0; i < 12; ++i) {
        Engine::GameObject* pile = player->GetSandView(i);
        ASSERT_NE(pile, nullptr) << i;
        EXPECT_EQ(pile->GetTransform()->GetParent(), soil) << i;
        EXPECT_NE(pile->GetComponent<Engine::MeshFilter>()->GetMesh(), nullptr) << i;
    }
    // With 25 sand, piles 0, 1 and 2 show and the other nine are hidden. The views are switched on
    // and off, not created or destroyed.
    Game::UserData::Instance().Sand.SetValue(25);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(player->GetSandView(i)->IsActiveSelf(), i < 3) << i;
    }

    auto* shovel = man->GetComponent<Quarn::ChangeShovelComponent>();
    ASSERT_NE(shovel, nullptr);
    Engine::MeshRenderer* renderer = shovel->MeshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    // The shovel's renderer sits on the grip, so a bigger shovel grows about the hand.
    EXPECT_EQ(renderer->GetTransform()->GetParent(), Node("Shovel"));
    EXPECT_EQ(renderer->GetTransform()->GetLocalPosition(), Engine::Vector3(0));
    // The three materials must differ, or the checks after ChangeShovel could pass without any
    // change having happened.
    ASSERT_NE(shovel->GoldMaterial, shovel->NormalMaterial);
    ASSERT_NE(shovel->SilverMaterial, shovel->NormalMaterial);
    ASSERT_NE(shovel->GoldMaterial, shovel->SilverMaterial);
    // The second argument takes in inactive objects. It matters because only three of the twelve
    // piles are on by now: 6 + 3 would give 9 renderers, short of the 18 required below.
    std::vector<Engine::MeshRenderer*> all, others;
    man->GetComponentsInChildren(all, true);
    for (Engine::MeshRenderer* r : all) {
        if (r != renderer) {
            others.push_back(r);
        }
    }
    ASSERT_GE(others.size(), 18u); // six body parts and twelve piles
    // The order counts: item 0 comes last, after silver has changed the scale, so it proves that
    // going back restores both the normal material and a scale of 1.
    const struct {
        int32_t item;
        Engine::MaterialPtr material;
        Engine::Vector3 scale;
    } cases[] = {{101, shovel->GoldMaterial, Engine::Vector3(1)},
                 {102, shovel->SilverMaterial, shovel->silverScale},
                 {0, shovel->NormalMaterial, Engine::Vector3(1)}};
    for (const auto& c : cases) {
        player->ChangeShovel(c.item);
        EXPECT_EQ(renderer->GetSharedMaterial(), c.material) << c.item;
        EXPECT_EQ(renderer->GetTransform()->GetLocalScale(), c.scale) << c.item;
        for (Engine::MeshRenderer* r : others) {
            EXPECT_EQ(r->GetSharedMaterial(), shovel->NormalMaterial)
                << c.item << " " << r->GetGameObject()->GetName();
        }
    }
}

// The dust of a stroke is shown at the blade, so the stroke must bring the blade down to the
// ground in front of the digger.
TEST_F(GameTemplatesTest, DiggerStrokeBringsTheBladeToTheGroundInFront) {
    LoadDigger();
    Engine::Transform* blade = Node("Dummy_DigSmoke");
    ASSERT_NE(blade, nullptr);
    // Measured in the digger's own space, so where it stands and which way it faces in the world
    // don't affect the heights and the reach compared below.
    const Engine::Vector3 rest = man->GetTransform()->InverseTransformPoint(blade->GetPosition());
    player->StartDig();
    // Starts far above the ground so that the first frame's height replaces it.
    float lowest = 10;
    Engine::Vector3 atLowest{0};
    // Thirty frames of 1/30 s follow the blade for one second and keep its lowest point, since the
    // stroke's exact frame of contact isn't fixed here.
    for (int frame = 0; frame < 30; ++frame) {
        Play(1);
        const Engine::Vector3 local = man->GetTransform()->InverseTransformPoint(blade->GetPosition());
        if (local.y < lowest) {
            lowest = local.y;
            atLowest = local;
        }
    }
    EXPECT_LT(lowest, 0.12f);
    EXPECT_GT(lowest, -0.1f);             // into the ground a little at most
    EXPECT_GT(atLowest.z, rest.z + 0.1f); // reaching out in front
}

TEST_F(GameTemplatesTest, EveryShippedTemplateReads) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUARN_SOURCE_DIR) + "/assets/Game/SceneTemplate")) {
        if (entry.path().extension() != ".prefab") {
            continue; // what the build cooked beside each template
        }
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
    // Index 11 is the last of the twelve piles, so finding it shows that the player picked up its
    // views from the template.
    ASSERT_NE(player->GetSandView(11), nullptr);
    player->StartDig();
    EXPECT_TRUE(player->IsDigging);
    Play(36); // 1.2 s: the cycle's end event clears the flag
    EXPECT_FALSE(player->IsDigging);
    // The animator's parameter must fall back to zero along with the flag, so that the dig doesn't
    // linger in the animation.
    EXPECT_EQ(player->GetAnimator()->GetFloat("DigValue"), 0.0f);
}

} // namespace
