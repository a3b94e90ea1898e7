#include "FloorShot.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "map/render/MapUtils.h"
#include "map/render/QuarnMap.h"

#include <fmt/format.h>

#include <iostream>

namespace QuarnLayout {

namespace {

// Draws the map holder's floor every frame, as the controller does in the game.
class FloorDrawer : public Engine::ComponentT<FloorDrawer> {
public:
    void Update() override {
        if (map != nullptr) {
            map->UpdateRender();
        }
    }
    Quarn::QuarnMap* map = nullptr; // not owned
};

} // namespace

int FloorShot(const Quarn::ScriptableWorld& world, const std::map<int, int>& prices, int materialId,
              bool allPlatforms, const std::string& out) {
    Engine::AppOptions options;
    options.screenshotPath = out;
    options.frames = 2;
    options.width = 720;
    options.height = 720;
    Engine::Application app(options);
    if (!app.Start()) {
        std::cerr << "no off-screen renderer available\n";
        return 1;
    }
    // The paths are formatted rather than added up: gcc 12 takes the optimised sums of strings
    // for reads beyond the first string's end (a false -Warray-bounds).
    const std::string assets = fmt::format("{}/assets/Game", QUARN_SOURCE_DIR);
    Quarn::FloorAssets floor;
    for (int k = 0; k < Quarn::QuarnMap::FLOOR_COUNT; ++k) {
        floor.FloorMesh[static_cast<std::size_t>(k)] =
            Engine::ObjLoader::LoadFile(fmt::format("{}/Meshes/Floor{}.obj", assets, k));
    }
    for (int m = 0; m < 3; ++m) {
        auto texture = Engine::Texture::LoadFromFile(fmt::format("{}/Textures/Floor{}.png", assets, m + 1));
        floor.FloorMaterial[static_cast<std::size_t>(m)] = Engine::MakeMaterial(
            Engine::Shaders::LIT, {1, 1, 1, 1}, texture, "Floor" + std::to_string(m + 1));
    }
    Quarn::QuarnMap map;
    map.OnMapLoaded(floor);
    map.SetFloorMaterialId(materialId);
    for (const Quarn::ScriptablePlatform& p : world.Platforms) {
        const Quarn::MapUtils::FloorData piece = Quarn::MapUtils::GetPlatform(p.RoadType);
        Quarn::GraphicsMeshRenderer* r = map.GetRenderer(piece.Index);
        const int item = r->Add(p.Pos, Engine::Vector3(0, static_cast<float>(piece.RotateY), 0),
                                Engine::Vector3(static_cast<float>(piece.ScaleX), 1, 1));
        auto price = prices.find(p.ConfigId);
        r->SetActive(item, allPlatforms || (price != prices.end() && price->second <= 0));
    }
    const Engine::Vector3 centre = (world.BoundMin + world.BoundMax) * 0.5f;
    const float span = std::max(world.BoundMax.x - world.BoundMin.x, world.BoundMax.z - world.BoundMin.z);
    Engine::GameObject* rig = Engine::GameObject::Create("Main Camera");
    rig->GetTransform()->SetPosition(centre + Engine::Vector3(0, span * 0.85f, -span * 0.7f));
    rig->GetTransform()->SetEulerAngles({52, 0, 0});
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->fieldOfView = 50;
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({55, -35, 0});
    sun->AddComponent<Engine::DirectionalLight>()->intensity = 0.8f;
    Engine::GameObject::Create("Floor")->AddComponent<FloorDrawer>()->map = &map;
    const int code = app.Run();
    Engine::Runtime::Reset();
    return code;
}

} // namespace QuarnLayout
