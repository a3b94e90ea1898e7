// quarn-templates sheet OUT.png: renders every preloaded template off screen on a grid of
// 5-unit tiles, as the game's camera sees them, to check their look and sizes by eye.
// quarn-templates characters OUT.png: the digger and the worker close up, idle, running and
// through a dig stroke, and the digger with each shovel and a load of sand, to judge their
// poses by eye ("side": seen from the side, low).
// The templates themselves are written by author_templates.py next to this file.
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "app/ProcedurePreload.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"
#include "engine/text/TextMesh.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"
#include "game/AssetUtility.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/UnlockLevelScript.h"
#include "game/characters/ChangeShovelComponent.h"
#include "game/characters/Player.h"
#include "kernel/utils/TransformExtension.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// Builds a scene from template prototypes, runs the engine for three frames with a screenshot path
// set, and turns the outcome into an exit code. Both modes share the setup in main: the
// application starts, the component types are registered and the asset root is set, and only then
// are templates read. One mode poses character clones by hand, the other lays its entries out on a
// grid. A template that can't be read is counted and skipped, so the picture still shows the
// others while the exit code becomes 1.
constexpr float SPACING = 6.0f;
constexpr int COLUMNS = 6;

// Reads the asset's bytes, builds an object tree from them and returns its first root. Both kinds
// of failure are printed here and come back as null, so a caller only has to count and skip. The
// result is a prototype: callers instantiate it and place the clone.
Engine::GameObject* Read(const Framework::ComponentRegistry& registry, Framework::ResourceComponent& resource,
                         const std::string& assetName) {
    std::string error;
    Framework::AssetBytes bytes = resource.ReadAssetBytes(assetName, &error);
    if (!bytes) {
        std::cerr << error << "\n";
        return nullptr;
    }
    auto result = Framework::ObjectTreeReader(registry, &resource).ReadTemplate(assetName, *bytes);
    if (!result.Ok()) {
        std::cerr << result.error << "\n";
        return nullptr;
    }
    return result.roots[0];
}

// The box is lowered by half its 0.1 thickness, which brings its top face level with `at`, where
// the models are placed. The tile is returned so that a caller can rescale it, as Characters does
// for its floor.
Engine::GameObject* Tile(const Engine::Vector3& at, const Engine::MaterialPtr& material) {
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    tile->GetTransform()->SetPosition(at + Engine::Vector3(0, -0.05f, 0));
    tile->GetTransform()->SetLocalScale({5, 0.1f, 5});
    tile->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Primitives::Box());
    tile->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    return tile;
}

// A caption lying in front of a shown model, tilted toward the camera.
void Caption(const Engine::Vector3& at, float tilt, float size, const std::string& text) {
    Engine::GameObject* label = Engine::GameObject::Create("Label");
    label->GetTransform()->SetPosition(at);
    label->GetTransform()->SetEulerAngles({tilt, 0, 0});
    label->AddComponent<Engine::MeshFilter>();
    label->AddComponent<Engine::MeshRenderer>();
    auto* mesh = label->AddComponent<Engine::TextMesh>();
    mesh->characterSize = size;
    mesh->color = {0.1f, 0.1f, 0.15f, 1};
    mesh->SetText(text);
}

// A 5-unit tile ends 2.5 in front of its centre and the next one begins at 3.5, so an offset of
// 2.9 starts the caption in the gap between rows. The tilt of 56 equals the pitch of the sheet's
// camera, which makes the text face it squarely.
void Label(const Engine::Vector3& at, const std::string& text) {
    Caption(at + Engine::Vector3(0, 0.1f, -2.9f), 56, 0.45f, text);
}

// A building as the player meets it on sale: foundation, a stage, its labels.
void ShowForSale(Engine::GameObject* clone, bool levelLocked) {
    // A clone without this component has no sale state to show and stays as it was instantiated.
    auto* view = clone->GetComponent<Quarn::BuildViewDefined>();
    if (!view) {
        return;
    }
    view->Final->SetActive(false);
    if (!view->Levels.empty()) {
        // Takes the middle stage by integer division: four levels give index 2, a single one index
        // 0. The check above keeps an empty list from being indexed.
        view->Levels[view->Levels.size() / 2]->SetActive(true);
    }
    // Exactly one of the two labels is switched on. The level, price and item id are sample values
    // for the picture, not read from game data.
    if (levelLocked) {
        view->UnlockLevel->GetGameObject()->SetActive(true);
        view->UnlockLevel->SetLevel(5);
    } else {
        view->CostItem->GetGameObject()->SetActive(true);
        view->CostItem->SetPrice(1250);
        view->CostItem->SetItemId(1);
    }
}

// Sets up the view and the light together for Characters, which needs a different position and
// pitch for its side view. The sheet places its own camera instead, because its distance depends
// on the number of rows.
void Camera(const Engine::Vector3& at, float pitch, float fieldOfView) {
    Engine::GameObject* rig = Engine::GameObject::Create("Main Camera");
    rig->GetTransform()->SetPosition(at);
    rig->GetTransform()->SetEulerAngles({pitch, 0, 0});
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->farClipPlane = 300;
    camera->backgroundColor = {0.42f, 0.76f, 0.93f, 1};
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({52, -35, 0});
    auto* light = sun->AddComponent<Engine::DirectionalLight>();
    light->intensity = 0.85f;
    light->shadows = true;
    light->shadowDistance = 120;
}

// One character pose: the animator's parameters, then `seconds` of play.
struct Pose {
    const char* label;
    float vertical, dig, seconds;
    // Both default to 0, so a pose that needs neither can stop after `seconds` in the table below.
    int shovel = 0, sand = 0;
};

// Poses a clone by hand: its game scripts stay off, so no game world is needed.
void ShowPose(Engine::GameObject* prototype, const Engine::Vector3& at, float yaw, const Pose& pose) {
    Engine::GameObject* clone = Engine::GameObject::Instantiate(prototype);
    clone->GetTransform()->SetPosition(at);
    clone->GetTransform()->SetEulerAngles({0, yaw, 0});
    if (auto* player = clone->GetComponent<Quarn::Player>()) {
        // Done before SetActive, so the script is already disabled when the clone is activated.
        player->SetEnabled(false);
    }
    clone->SetActive(true);
    if (auto* shovel = clone->GetComponent<Quarn::ChangeShovelComponent>()) {
        shovel->Change(pose.shovel);
    }
    if (Engine::Transform* soil = Kernel::TransformExtension::FindTree(clone->GetTransform(), "Dummy_Soil")) {
        for (size_t i = 0; i < soil->GetChildCount(); ++i) {
            // One child stands for each started ten of sand: 60 gives (60 + 9) / 10 = 6 children,
            // 1 gives 1 and 0 gives none. The others are switched off explicitly, and a load
            // greater than the children can show simply lights them all.
            soil->GetChild(i)->GetGameObject()->SetActive(static_cast<int>(i) < (pose.sand + 9) / 10);
        }
    }
    auto* animator = clone->GetComponent<Engine::Animator>();
    // The animator is disabled so the frames that run later don't carry the pose onward; the time
    // comes from Advance alone. Both parameters are set before it, so the whole stretch plays
    // under them.
    animator->SetEnabled(false);
    animator->SetFloat("Vertical", pose.vertical);
    animator->SetFloat("DigValue", pose.dig);
    animator->Advance(pose.seconds);
}

int Characters(Framework::ComponentRegistry& registry, Framework::ResourceComponent& resource, bool side) {
    // The numbers are Vertical, DigValue and seconds, then optionally shovel and sand. Rows that
    // differ only in seconds catch different moments of the same movement, as the two "run" rows
    // do at 0.11 and 0.34.
    const Pose poses[] = {
        {"idle", 0, 0, 0.6f},           {"idle", 0, 0, 1.8f},           {"run", 1, 0, 0.11f},
        {"run", 1, 0, 0.34f},           {"lift", 0, 1, 0.36f},          {"strike", 0, 1, 0.52f},
        {"scoop", 0, 1, 0.82f},         {"run+dig", 1, 1, 0.52f},       {"gold", 0, 0, 0.6f, 101, 0},
        {"silver", 0, 0, 0.6f, 102, 0}, {"sand 60", 0, 0, 0.6f, 0, 60}, {"sand 120", 1, 0, 0.2f, 0, 120}};
    constexpr int COUNT = sizeof(poses) / sizeof(poses[0]);
    constexpr float STEP = 1.6f;
    int failures = 0;
    const char* names[] = {"Man", "Ai"};
    // The side view shows the digger alone; the worker moves the same way.
    for (int row = 0; row < (side ? 1 : 2); ++row) {
        Engine::GameObject* prototype =
            Read(registry, resource, Game::AssetUtility::GetSceneTemplate(names[row]));
        if (!prototype) {
            ++failures;
            continue;
        }
        for (int i = 0; i < COUNT; ++i) {
            const int col = i % 6, line = row * 2 + i / 6;
            const Engine::Vector3 at((col - 2.5f) * STEP, 0, (1.5f - line) * 2.4f);
            ShowPose(prototype, at, side ? -90.0f : 0.0f, poses[i]);
            Caption(at + Engine::Vector3(0, 0.02f, -0.75f), 58, 0.18f, poses[i].label);
        }
    }
    // One tile serves as the floor for all poses; the new scale replaces the 5 by 5 that Tile has
    // set.
    Tile({0, 0, 0}, Engine::MakeMaterial(Engine::Shaders::LIT, {0.93f, 0.82f, 0.55f, 1}))
        ->GetTransform()
        ->SetLocalScale({12, 0.1f, 11});
    // The game's view from behind and above, or a low view of the characters' profiles.
    if (side) {
        // At a pitch of 20 from height 3.2 the line of sight meets the floor near z 4.2, beyond
        // the middle, which keeps the view low.
        Camera({0, 3.2f, -4.6f}, 20, 60);
    } else {
        // Height 9.5 over distance 7.2 is an angle of about 53 degrees, so a pitch of 52 aims
        // close to the origin.
        Camera({0, 9.5f, -7.2f}, 52, 45);
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-templates",
                           "Renders the game's templates off screen, to judge them by eye.");
    CLI::App& cli = line.App();
    cli.require_subcommand(1);
    std::string out, view;
    CLI::App* sheet = cli.add_subcommand(
        "sheet", "Every preloaded template on a grid of tiles, as the game's camera sees them");
    sheet->add_option("OUT.png", out, "The picture to write")->required();
    CLI::App* characters =
        cli.add_subcommand("characters", "The digger and the worker close up, idle, running and digging");
    characters->add_option("OUT.png", out, "The picture to write")->required();
    characters->add_option("VIEW", view, "side: seen from the side, low")->check(CLI::IsMember({"side"}));
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    const std::string mode = sheet->parsed() ? "sheet" : "characters";
    const bool side = view == "side";
    Engine::AppOptions options;
    options.screenshotPath = out;
    options.frames = 3;
    options.width = 1500;
    options.height = 1300;
    Engine::Application app(options);
    if (!app.Start()) {
        std::cerr << "no off-screen renderer available\n";
        return 1;
    }
    Framework::ComponentRegistry registry;
    Framework::RegisterEngineComponents(registry);
    Game::GameComponents::RegisterAll(registry);
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
    resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
    if (mode == "characters") {
        const int failures = Characters(registry, *resource, side);
        const int code = app.Run();
        Engine::Runtime::Reset();
        return failures ? 1 : code;
    }

    struct Entry {
        std::string asset, label;
        int forSale = 0; // 1: on sale, 2: level-locked
    };
    std::vector<Entry> entries;
    for (const char* name : Game::ProcedurePreload::SceneTemplateNames) {
        entries.push_back({Game::AssetUtility::GetSceneTemplate(name), name});
    }
    entries.push_back({Game::AssetUtility::GetSceneTemplate("Shop"), "Shop on sale", 1});
    entries.push_back({Game::AssetUtility::GetSceneTemplate("Storage"), "Storage locked", 2});
    for (const char* name : Game::ProcedurePreload::EntityTemplateNames) {
        if (std::string(name) != "HudText") {
            entries.push_back({Game::AssetUtility::GetEntityAsset(name), name});
        }
    }
    for (const char* name : {"DropGold", "GoldShovel", "SilverShovel", "CoinBag"}) {
        entries.push_back({Game::AssetUtility::GetEntityAsset(name), name});
    }

    auto grass = Engine::MakeMaterial(Engine::Shaders::LIT, {0.55f, 0.8f, 0.4f, 1});
    auto sand = Engine::MakeMaterial(Engine::Shaders::LIT, {0.93f, 0.82f, 0.55f, 1});
    const int rows = (static_cast<int>(entries.size()) + COLUMNS - 1) / COLUMNS;
    int failures = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
        const Engine::Vector3 at((col - (COLUMNS - 1) * 0.5f) * SPACING, 0,
                                 ((rows - 1) * 0.5f - row) * SPACING);
        Tile(at, (col + row) % 2 ? grass : sand);
        Label(at, entries[i].label);
        Engine::GameObject* prototype = Read(registry, *resource, entries[i].asset);
        if (!prototype) {
            ++failures;
            continue;
        }
        Engine::GameObject* clone = Engine::GameObject::Instantiate(prototype);
        clone->GetTransform()->SetPosition(at);
        // Drops and effects are small: shown twice their size so their look can be judged.
        if (entries[i].asset.find("/Entities/") != std::string::npos && entries[i].label != "CostItem") {
            clone->GetTransform()->SetLocalScale({2, 2, 2});
        }
        clone->SetActive(true);
        if (entries[i].forSale) {
            ShowForSale(clone, entries[i].forSale == 2);
        }
    }

    const float depth = rows * SPACING;
    Engine::GameObject* rig = Engine::GameObject::Create("Main Camera");
    rig->GetTransform()->SetPosition({0, depth * 1.05f, -depth * 0.72f});
    rig->GetTransform()->SetEulerAngles({56, 0, 0});
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->fieldOfView = 42;
    camera->farClipPlane = 300;
    camera->backgroundColor = {0.42f, 0.76f, 0.93f, 1};
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({52, -35, 0});
    auto* light = sun->AddComponent<Engine::DirectionalLight>();
    light->intensity = 0.85f;
    light->shadows = true;
    light->shadowDistance = 120;
    const int code = app.Run();
    Engine::Runtime::Reset();
    return failures ? 1 : code;
}
