#include "game/buildings/BuildViewDefined.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quarn {

void BuildViewDefined::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(ActionZone);
    remap.Apply(CostItem);
    remap.Apply(UnlockLevel);
    remap.Apply(Base);
    remap.Apply(LocatePlatform);
    remap.Apply(Final);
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

TerrainCalc BuildViewDefined::BindTerrain(const std::vector<ScriptableBoundInfo>& /*terrain*/) {
    return {};
}

} // namespace Quarn
