#include "support/TestWorld.h"

#include "app/GameComponents.h"
#include "app/ProcedurePreload.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextMesh.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"
#include "game/AssetUtility.h"
#include "game/buildings/BoatDefined.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/UnlockLevelScript.h"
#include "game/holes/HoleAtlasView.h"
#include "kernel/utils/TransformExtension.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The "AssetName" column of a shipped table (third column after the empty first and the id).
std::vector<std::string> TableColumn(const std::string& table, size_t column) {
    std::vector<std::string> names;
    std::istringstream lines(ReadSource("assets/Game/DataTables/" + table + ".txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) {
            cells.push_back(cell);
        }
        if (cells.size() > column) {
            names.push_back(cells[column]);
        }
    }
    return names;
}

// Reads the shipped templates through the game's real component registry, as the preload does.
class TemplatesTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Framework::RegisterEngineComponents(registry);
        Game::GameComponents::RegisterAll(registry);
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
    }

    // The template's root, or null with the reader's error recorded as a test failure.
    Engine::GameObject* Read(const std::string& assetName) {
        std::string error;
        Framework::AssetBytes bytes = resource->ReadAssetBytes(assetName, &error);
        if (!bytes) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        const auto result = Framework::ObjectTreeReader(registry, resource).ReadTemplate(assetName, *bytes);
        if (!result.Ok()) {
            ADD_FAILURE() << result.error;
            return nullptr;
        }
        return result.roots.at(0);
    }
    Engine::GameObject* Entity(const std::string& name) {
        return Read(Game::AssetUtility::GetEntityAsset(name));
    }
    Engine::GameObject* Scene(const std::string& name) {
        return Read(Game::AssetUtility::GetSceneTemplate(name));
    }

    static Engine::GameObject* Find(Engine::GameObject* root, const std::string& name) {
        Engine::Transform* t = Kernel::TransformExtension::FindTree(root->GetTransform(), name);
        return t ? t->GetGameObject() : nullptr;
    }
    static Engine::GameObject* Child(Engine::GameObject* root, const std::string& name) {
        Engine::Transform* t = root->GetTransform()->Find(name);
        return t ? t->GetGameObject() : nullptr;
    }

    // Every template name the two world layouts place (buildings and decorations).
    static std::set<std::string> LayoutTemplates(const char* section) {
        std::set<std::string> names;
        for (int world = 1; world <= 2; ++world) {
            const auto layout = nlohmann::json::parse(
                ReadSource("assets/Game/WorldData/World" + std::to_string(world) + ".asset"));
            for (const auto& item : layout.at(section)) {
                names.insert(item.at("Template").get<std::string>());
            }
        }
        return names;
    }

    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;
};

TEST_F(TemplatesTest, EveryPreloadedAndTableNamedTemplateReadsAndIsNamedAfterItsFile) {
    std::vector<std::string> entities(Game::ProcedurePreload::EntityTemplateNames.begin(),
                                      Game::ProcedurePreload::EntityTemplateNames.end());
    for (const std::string& name : TableColumn("Entity", 3)) {
        entities.push_back(name);
    }
    for (const std::string& name : TableColumn("Item", 5)) {
        entities.push_back(name);
    }
    ASSERT_GT(entities.size(), 8u) << "the table columns were found";
    for (const std::string& name : entities) {
        Engine::GameObject* root = Entity(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->GetName(), name);
    }
    for (const char* name : Game::ProcedurePreload::SceneTemplateNames) {
        Engine::GameObject* root = Scene(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->GetName(), name);
    }
    for (const char* name : {"GoldShovel", "SilverShovel", "CoinBag"}) {
        EXPECT_NE(Child(Entity(name), "floatGo"), nullptr) << name << " bobs on a direct child";
    }
}

TEST_F(TemplatesTest, BuildingsCarryTheirViewWithLabelsFoundationAndFinishedModel) {
    std::set<std::string> names = LayoutTemplates("Builds");
    names.insert("Level_up");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Engine::GameObject* root = Scene(name);
        ASSERT_NE(root, nullptr);
        auto* view = root->GetComponent<Quarn::BuildViewDefined>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Base.IsValid());
        ASSERT_TRUE(view->Final.IsValid());
        EXPECT_NE(view->Final->GetComponent<Engine::MeshRenderer>(), nullptr) << "Final shows the build-up";
        ASSERT_TRUE(view->CostItem.IsValid());
        ASSERT_TRUE(view->UnlockLevel.IsValid());
        ASSERT_NE(view->BuildingMaterial, nullptr);
        ASSERT_NE(view->BuildCompleteMaterial, nullptr);
        EXPECT_FALSE(view->BuildCompleteMaterial->GetName().starts_with(view->BuildingMaterial->GetName()))
            << "the name-prefix test must tell the two materials apart";
        for (const auto& level : view->Levels) {
            EXPECT_TRUE(level.IsValid());
        }

        // The labels work on a clone, pointing into the clone.
        Engine::GameObject* clone = Engine::GameObject::Instantiate(root);
        clone->SetActive(true);
        auto* cloned = clone->GetComponent<Quarn::BuildViewDefined>();
        Quarn::CostItemScript* cost = cloned->CostItem.Get();
        cost->GetGameObject()->SetActive(true);
        cost->SetPrice(1500);
        cost->SetItemId(2);
        EXPECT_EQ(cost->TextPro->GetText(), "1.5K");
        EXPECT_FALSE(cost->Item1->IsActiveSelf());
        EXPECT_TRUE(cost->Item2->IsActiveSelf());
        EXPECT_TRUE(cost->GetTransform()->IsChildOf(clone->GetTransform()));
        cloned->UnlockLevel->SetLevel(7);
        EXPECT_EQ(cloned->UnlockLevel->Text->GetText(), "7");
        EXPECT_NE(view->CostItem->TextPro->GetText(), "1.5K") << "the template keeps its own label";
    }
}

TEST_F(TemplatesTest, HolesTreasureAndWorkerHaveTheNodesTheGameLooksFor) {
    const std::pair<const char*, int> holes[] = {
        {"HoleSmall", 1}, {"HoleBig", 1}, {"HoleSmall2", 2}, {"HoleBig2", 2}};
    for (const auto& [name, family] : holes) {
        auto* view = Scene(name)->GetComponent<Quarn::HoleAtlasView>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->family, family) << name;
        EXPECT_TRUE(view->HoleScale.IsValid() && view->Rock.IsValid() && view->Leaf.IsValid()) << name;
        auto* rock = view->Rock->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(rock, nullptr);
        EXPECT_TRUE(rock->GetSharedMaterial()->HasProperty("_UvOffset")) << name;
    }

    Engine::GameObject* chest = Scene("Treasure_box");
    EXPECT_NE(Child(chest, "upbox"), nullptr);
    EXPECT_NE(Find(chest, "Effect_dummy"), nullptr);

    Engine::GameObject* worker = Scene("Ai");
    auto* animator = worker->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    std::set<std::string> parameters, events;
    for (const auto& p : animator->GetController()->parameters) {
        parameters.insert(p.name);
    }
    for (const auto& clip : animator->GetController()->clips) {
        for (const auto& e : clip.events) {
            events.insert(e.function);
        }
    }
    EXPECT_EQ(parameters, (std::set<std::string>{"Vertical", "DigValue", "UpLayerSpeed"}));
    EXPECT_EQ(events, (std::set<std::string>{"DigSmoke", "DigComplete"}));
    EXPECT_NE(Find(worker, "Dummy_DigSmoke"), nullptr);
    Engine::GameObject* soil = Find(worker, "Dummy_Soil");
    ASSERT_NE(soil, nullptr);
    for (int i = 1; i <= 12; ++i) {
        const std::string pile = (i < 10 ? "Soil_0" : "Soil_") + std::to_string(i);
        Engine::GameObject* node = Child(soil, pile);
        ASSERT_NE(node, nullptr) << pile;
        EXPECT_NE(node->GetComponent<Engine::MeshFilter>()->GetMesh(), nullptr) << pile;
    }
}

TEST_F(TemplatesTest, EveryTemplateTheLayoutsPlaceClonesAndRunsAFrameQuietly) {
    std::set<std::string> names = LayoutTemplates("Builds");
    for (const std::string& name : LayoutTemplates("Decorations")) {
        names.insert(name);
    }
    for (const std::string& name : TableColumn("Hole", 3)) {
        names.insert(name);
    }
    names.insert("Treasure_box");
    names.insert("Ai");
    std::map<std::string, Engine::GameObject*> templates;
    for (const std::string& name : names) {
        templates[name] = Scene(name);
        ASSERT_NE(templates[name], nullptr) << name;
    }
    log.Clear();
    for (int world = 1; world <= 2; ++world) {
        const auto layout = nlohmann::json::parse(
            ReadSource("assets/Game/WorldData/World" + std::to_string(world) + ".asset"));
        for (const char* section : {"Builds", "Decorations"}) {
            for (const auto& item : layout.at(section)) {
                Engine::GameObject* clone =
                    Engine::GameObject::Instantiate(templates.at(item.at("Template")));
                const auto& p = item.at("Pos");
                clone->GetTransform()->SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
                clone->SetActive(true);
            }
        }
    }
    Engine::GameObject::Instantiate(templates.at("Ai"))->SetActive(true);
    Engine::GameObject::Instantiate(templates.at("Treasure_box"))->SetActive(true);
    Step(3);
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.text;
    }
}

} // namespace

TEST_F(TemplatesTest, ThePierCarriesItsBoatPartsAndPutsArrivalsAshoreOutsideItsZone) {
    Engine::GameObject* pier = Scene("Boat");
    auto* boat = pier->GetComponent<Quarn::BoatDefined>();
    auto* view = pier->GetComponent<Quarn::BuildViewDefined>();
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(boat->Born.IsValid() && boat->Seat.IsValid() && boat->Boat.IsValid() && boat->Wake.IsValid());
    EXPECT_EQ(boat->Direction, 0) << "straight out along the jetty";
    EXPECT_FALSE(boat->Wake->IsActiveSelf()) << "foam only while driving";
    EXPECT_TRUE(boat->Seat->IsChildOf(boat->Boat.Get())) << "the seat sails with the boat";
    // Put ashore inside the zone, an arriving player would be asked to travel again at once.
    const Engine::Vector3 d = boat->Born->GetPosition() - view->ActionZone->GetTransform()->GetPosition();
    EXPECT_GE(d.x * d.x + d.z * d.z, Quarn::BuildInteractiveScript::ACTION_ZONE_RADIUS_SQR);
}
