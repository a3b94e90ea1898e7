#include "game/BootDefined.h"

#include "engine/core/ObjectRemap.h"

#include "framework/assets/ComponentRegistry.h"

namespace Game {

BootDefined::~BootDefined() {
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void BootDefined::Register(Framework::ComponentRegistry& registry) {
    using B = BootDefined;
    registry.Register<B>("BootDefined")
        .Field("FloorMesh0", &B::FloorMesh0)
        .Field("FloorMesh1", &B::FloorMesh1)
        .Field("FloorMesh2", &B::FloorMesh2)
        .Field("FloorMesh3", &B::FloorMesh3)
        .Field("FloorMesh4", &B::FloorMesh4)
        .Field("FloorMesh5", &B::FloorMesh5)
        .Field("FloorMesh6", &B::FloorMesh6)
        .Field("FloorMesh7", &B::FloorMesh7)
        .Field("FloorMaterial1", &B::FloorMaterial1)
        .Field("FloorMaterial2", &B::FloorMaterial2)
        .Field("FloorMaterial3", &B::FloorMaterial3)
        .Field("GhostTileMesh", &B::GhostTileMesh)
        .Field("GhostTileMaterial", &B::GhostTileMaterial)
        .Field("Water", &B::Water)
        .Field("WaterMaterial1", &B::WaterMaterial1)
        .Field("WaterMaterial2", &B::WaterMaterial2);
}

Quarn::FloorAssets BootDefined::GetFloorAssets() const {
    Quarn::FloorAssets assets;
    assets.FloorMesh = {FloorMesh0, FloorMesh1, FloorMesh2, FloorMesh3,
                        FloorMesh4, FloorMesh5, FloorMesh6, FloorMesh7};
    assets.FloorMaterial = {FloorMaterial1, FloorMaterial2, FloorMaterial3};
    assets.GhostMesh = GhostTileMesh;
    assets.GhostMaterial = GhostTileMaterial;
    return assets;
}

void BootDefined::ShowWorldWater(int worldId) {
    Engine::MeshRenderer* water = Water.Get();
    // The two waters take turns in pairs: world 1 the first, worlds 2 and 3 the second, 4 and 5 the
    // first... so that a generated world never has the floor and the water of an authored one.
    const Engine::MaterialPtr& look = (worldId / 2) % 2 == 1 ? WaterMaterial2 : WaterMaterial1;
    if (water && look) {
        water->SetSharedMaterial(look);
    }
}

void BootDefined::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(Water);
}

} // namespace Game
