#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "map/render/QuarnMap.h"

namespace Framework {
class ComponentRegistry;
}

namespace Game {

// The game scene's designer-set assets: the eight floor tile meshes, the three floor
// materials and the closed platforms' ghost the map draws with. Instance is the component of the loaded game
// scene.
class BootDefined : public Engine::ComponentT<BootDefined> {
public:
    Engine::MeshPtr FloorMesh0, FloorMesh1, FloorMesh2, FloorMesh3, FloorMesh4, FloorMesh5, FloorMesh6,
        FloorMesh7;
    Engine::MaterialPtr FloorMaterial1, FloorMaterial2, FloorMaterial3;
    // The outline a closed platform for sale shows.
    Engine::MeshPtr GhostTileMesh;
    Engine::MaterialPtr GhostTileMaterial;
    // The sea around the worlds and its look in each world (world 1, world 2); a world with
    // no material of its own keeps the one the sea has.
    Engine::Ref<Engine::MeshRenderer> Water;
    Engine::MaterialPtr WaterMaterial1, WaterMaterial2;

    BootDefined() = default;
    BootDefined(const BootDefined& other) = default;
    ~BootDefined() override;

    // The component of the loaded game scene, or null before it woke.
    static BootDefined* Instance() { return s_Instance; }
    // Declares the fields for scene files.
    static void Register(Framework::ComponentRegistry& registry);

    // The meshes and materials in the form the map holder takes them.
    Quarn::FloorAssets GetFloorAssets() const;
    // Gives the sea the look of world `worldId`.
    void ShowWorldWater(int worldId);
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    void Awake() override { s_Instance = this; }
    bool WantsFrameCalls() const override { return false; }

private:
    static inline BootDefined* s_Instance = nullptr;
};

} // namespace Game
