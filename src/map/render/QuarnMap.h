#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "map/render/GraphicsMeshRenderer.h"

#include <array>
#include <cstdint>

namespace Quarn {

// The meshes and materials the floor is drawn with, set on the game scene's boot component.
struct FloorAssets {
    std::array<Engine::MeshPtr, 8> FloorMesh;         // mesh of floor tile k
    std::array<Engine::MaterialPtr, 3> FloorMaterial; // materials 1, 2 and 3 at 0, 1 and 2
    Engine::MeshPtr GhostMesh;                        // outline of a closed platform for sale
    Engine::MaterialPtr GhostMaterial;                // (none: ghosts are not drawn)
};

// The scene side of the map: the parents of holes, buildings and decorations, and the eight
// instanced renderers that draw every platform tile. Lives for the whole run.
class QuarnMap {
public:
    // Number of floor tiles (and renderers).
    static constexpr int32_t FLOOR_COUNT = 8;

    // Once the game scene has loaded: makes the three layer objects and the eight renderers,
    // then picks floor material 1.
    void OnMapLoaded(const FloorAssets& assets);
    // Gives all eight renderers floor material 1, 2 or 3; any other id, or a missing
    // material, changes nothing.
    void SetFloorMaterialId(int32_t id);
    // Parent of the holes (null before OnMapLoaded or once destroyed).
    Engine::Transform* GetHole() const;
    // Parent of the buildings.
    Engine::Transform* GetBuild() const;
    // Parent of the decorations and treasures.
    Engine::Transform* GetDecoration() const;
    // Renderer of floor tile `floorType`; null for a value outside 0 to 7.
    GraphicsMeshRenderer* GetRenderer(int32_t floorType);
    // The renderer of the ghosts: the outlines of closed platforms for sale, one item a platform.
    GraphicsMeshRenderer* GetGhostRenderer() { return &ghosts; }
    // Draws the floor: every renderer in order 0 to 7, then the ghosts. Nothing before OnMapLoaded.
    void UpdateRender();
    // Drops every tile, when a new world starts loading.
    void ClearFloor();
    // True once OnMapLoaded has run.
    bool IsLoaded() const { return m_Loaded; }

    std::array<GraphicsMeshRenderer, FLOOR_COUNT> floors; // renderer k draws floor mesh k
    GraphicsMeshRenderer ghosts;                          // the closed platforms' outlines

private:
    static Engine::Transform* TransformOf(const Engine::Ref<Engine::GameObject>& layer);

    Engine::Ref<Engine::GameObject> holeLayer;
    Engine::Ref<Engine::GameObject> buildLayer;
    Engine::Ref<Engine::GameObject> decorationLayer;
    std::array<Engine::MaterialPtr, 3> m_Materials;
    bool m_Loaded = false;
};

} // namespace Quarn
