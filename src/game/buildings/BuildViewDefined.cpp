#include "game/buildings/BuildViewDefined.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/assets/ComponentRegistry.h"
#include "game/buildings/BaseBuildTerrain.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/UnlockLevelScript.h"

namespace Quarn {

void BuildViewDefined::Register(Framework::ComponentRegistry& registry) {
    using B = BuildViewDefined;
    registry.Register<B>("BuildViewDefined")
        .Field("BuildType", &B::BuildType)
        .Field("ActionZone", &B::ActionZone)
        .Field("CostItem", &B::CostItem)
        .Field("UnlockLevel", &B::UnlockLevel)
        .Field("Base", &B::Base)
        .Field("LocatePlatform", &B::LocatePlatform)
        .Field("Final", &B::Final)
        .Field("Levels", &B::Levels)
        .Field("CompleteShow", &B::CompleteShow)
        .Field("BuildingMaterial", &B::BuildingMaterial)
        .Field("BuildCompleteMaterial", &B::BuildCompleteMaterial)
        .Field("ZoneMark", &B::ZoneMark)
        .Field("ZoneLitMaterial", &B::ZoneLitMaterial);
}

void BuildViewDefined::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(ActionZone);
    remap.Apply(CostItem);
    remap.Apply(UnlockLevel);
    remap.Apply(Base);
    remap.Apply(LocatePlatform);
    remap.Apply(Final);
    remap.Apply(ZoneMark);
    for (auto& level : Levels) {
        remap.Apply(level);
    }
    for (auto& shown : CompleteShow) {
        remap.Apply(shown);
    }
}

Engine::Vector3 BuildViewDefined::GetAnchorPosition() const {
    if (Engine::GameObject* locate = LocatePlatform.Get()) {
        return locate->GetTransform()->GetPosition();
    }
    if (Engine::GameObject* base = Base.Get()) {
        return base->GetTransform()->GetPosition();
    }
    return GetTransform()->GetPosition();
}

TerrainCalc BuildViewDefined::BindTerrain(const std::vector<ScriptableBoundInfo>& terrain) {
    BaseBuildTerrain* surface = GetGameObject()->GetComponent<BaseBuildTerrain>();
    if (!surface) {
        return {};
    }
    // The surfaces must be bound before the query is used, since it answers from them.
    surface->Bind(terrain);
    // The map keeps the query for the rest of the world; the object may go first.
    Engine::Ref<BaseBuildTerrain> ref = surface;
    return [ref](Engine::Vector3& point) {
        // Once the terrain is gone the query returns false and leaves the point alone.
        const BaseBuildTerrain* s = ref.Get();
        return s != nullptr && s->GetWalkPos(point);
    };
}

} // namespace Quarn
