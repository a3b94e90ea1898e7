#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "map/layout/BuildType.h"
#include "map/records/IBuildView.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

class CostItemScript;
class UnlockLevelScript;

// The authored parts of a building template: foundation, construction stages, the finished
// building, the labels and the objects shown once it is finished. Designer data only; the
// building's script reads it.
class BuildViewDefined : public Engine::ComponentT<BuildViewDefined>, public IBuildView {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // LocatePlatform's position when set, else Base's, else the object's own.
    Engine::Vector3 GetAnchorPosition() const override;
    // Hands the object's build terrain its surfaces and returns its walk query; empty when the
    // building has no terrain.
    TerrainCalc BindTerrain(const std::vector<ScriptableBoundInfo>& terrain) override;

    Quarn::BuildType BuildType = Quarn::BuildType::TRADE;      // behaviour kind
    Engine::Ref<Engine::GameObject> ActionZone;                // where a finished building is used
    Engine::Ref<CostItemScript> CostItem;                      // the price label
    Engine::Ref<UnlockLevelScript> UnlockLevel;                // the required-level label
    Engine::Ref<Engine::GameObject> Base;                      // the foundation
    Engine::Ref<Engine::GameObject> LocatePlatform;            // decides the platform, optional
    Engine::Ref<Engine::GameObject> Final;                     // the finished building
    std::vector<Engine::Ref<Engine::GameObject>> Levels;       // construction stages
    std::vector<Engine::Ref<Engine::GameObject>> CompleteShow; // shown only when finished
    Engine::MaterialPtr BuildingMaterial;                      // Final's material while building
    Engine::MaterialPtr BuildCompleteMaterial;                 // Final's material once finished
    Engine::Ref<Engine::MeshRenderer> ZoneMark;                // the action zone's ring, optional
    Engine::MaterialPtr ZoneLitMaterial;                       // the ring's look with the player in it
};

} // namespace Quarn
