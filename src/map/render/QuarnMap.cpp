#include "map/render/QuarnMap.h"

#include "engine/core/GameObject.h"

namespace Quarn {

void QuarnMap::OnMapLoaded(const FloorAssets& assets) {
    holeLayer = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("HoleLayer"));
    buildLayer = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("BuildLayer"));
    decorationLayer = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("DecorationLayer"));
    for (int32_t k = 0; k < FLOOR_COUNT; ++k) {
        floors[static_cast<std::size_t>(k)].Clear();
        floors[static_cast<std::size_t>(k)].Mesh = assets.FloorMesh[static_cast<std::size_t>(k)];
    }
    ghosts.Clear();
    ghosts.Mesh = assets.GhostMesh;
    ghosts.Material = assets.GhostMaterial;
    m_Materials = assets.FloorMaterial;
    m_Loaded = true;
    SetFloorMaterialId(1);
}

void QuarnMap::SetFloorMaterialId(int32_t id) {
    // Ids start at 1 while the array starts at 0, so id 3 reads entry 2. Before OnMapLoaded the
    // entries are null and the check below leaves the renderers unchanged.
    if (id < 1 || id > static_cast<int32_t>(m_Materials.size())) {
        return;
    }
    const Engine::MaterialPtr& material = m_Materials[static_cast<std::size_t>(id - 1)];
    if (!material) {
        return;
    }
    for (GraphicsMeshRenderer& floor : floors) {
        floor.Material = material;
    }
}

Engine::Transform* QuarnMap::TransformOf(const Engine::Ref<Engine::GameObject>& layer) {
    Engine::GameObject* go = layer.Get();
    return go != nullptr ? go->GetTransform() : nullptr;
}

Engine::Transform* QuarnMap::GetHole() const {
    return TransformOf(holeLayer);
}

Engine::Transform* QuarnMap::GetBuild() const {
    return TransformOf(buildLayer);
}

Engine::Transform* QuarnMap::GetDecoration() const {
    return TransformOf(decorationLayer);
}

GraphicsMeshRenderer* QuarnMap::GetRenderer(int32_t floorType) {
    if (floorType < 0 || floorType >= FLOOR_COUNT) {
        return nullptr;
    }
    return &floors[static_cast<std::size_t>(floorType)];
}

void QuarnMap::UpdateRender() {
    if (!m_Loaded) {
        return;
    }
    for (GraphicsMeshRenderer& floor : floors) {
        floor.Render();
    }
    if (ghosts.Mesh && ghosts.Material) {
        ghosts.Render();
    }
}

void QuarnMap::ClearFloor() {
    for (GraphicsMeshRenderer& floor : floors) {
        floor.Clear();
    }
    ghosts.Clear();
}

} // namespace Quarn
