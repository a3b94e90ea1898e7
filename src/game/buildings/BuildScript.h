#pragma once

#include "game/buildings/PaymentPace.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SimulationClock.h"
#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Engine {
class MeshRenderer;
}

namespace Quarn {

class BuildData;
class BuildViewDefined;
class EdgeHeldLabel;

// The common part of every building: its record, its scene object, the payment while the
// player stands at the foundation, the construction look that follows the payment (stages,
// the build-up effect on the finished model) and the level gate. The kinds (trade post,
// storage, boat pier...) derive from it.
class BuildScript : public MapObjectScript {
public:
    // Extra margin around the foundation's first box where the player pays.
    static constexpr float TRIGGER_MARGIN = 0.5f;
    // Seconds the labels take to shrink away and grow back at an unlock.
    static constexpr float LABEL_TWEEN_TIME = 0.3f;

    // Keeps the record and the object and computes the payment area.
    virtual void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj);
    // Once per world load, after the map has settled: shows the object on open ground, places
    // the labels and shows the parts that match the record.
    virtual void OnInit();
    // Every frame while the game runs: the payment and the build-up effect.
    virtual void UpdateLogic(float delta);
    // The building is finished (just now, or already at load).
    virtual void OnBuildOpen();
    // The ground under the building has just been opened.
    virtual void OnPlatformOpen();
    // Shows the parts that match the record; opens the building once fully paid.
    void RefreshView();
    // True when this level-up is what lets the building be bought: not finished, on open
    // ground, and `level` reaches its requirement. A level that jumps past the requirement
    // counts too, so a big level-up never strands a building behind its lock.
    bool UnlockByLevel(int32_t level) const;
    // The player level the building needs.
    int32_t GetUnlockLevel() const;
    // The lock comes off: the level label shrinks away and the price label grows in.
    void ShowUnlockLevel();
    // The record.
    BuildData* GetData() const { return data.get(); }
    // The record's platform index.
    int32_t GetDataIndex() const;
    // The foundation's position, where the camera looks at the building.
    Engine::Vector3 GetFocusPos() const;
    // Lower corner of the payment area.
    const Engine::Vector3& GetTriggerMin() const { return triggerMin; }
    // Upper corner of the payment area.
    const Engine::Vector3& GetTriggerMax() const { return triggerMax; }
    // Build-up progress shown now (-1 before the first), and where it is heading.
    float GetShaderPercent() const { return shaderPercent; }
    float GetShaderTargetPercent() const { return shaderTargetPercent; }
    // The player's level is below the requirement.
    bool IsLevelLocked() const;
    // True when `p` lies in the payment area (height ignored).
    bool InTrigger(const Engine::Vector3& p) const;

    // The label shown over the building (its price or the level it needs), null when none is.
    const EdgeHeldLabel* GetShownLabel() const;

protected:
    // The view component of the object, or null.
    BuildViewDefined* View() const;
    // One payment step's worth for a frame of `delta` at the current speed.
    int32_t StepAmount(float delta) const;

private:
    void UpdatePayment(float delta);
    // One tick on the area: pays a step when one is due.
    void PayStep(float delta);
    void UpdateShader(float delta);
    void SetShaderPercent(float value);
    void PlaceLabels();
    // Puts the effect material on the finished model; false when there is none to show.
    bool UseBuildingMaterial();
    void UseCompleteMaterial();
    void SetDissolveAlpha(float alpha);

protected:
    std::shared_ptr<BuildData> data;  // shared with the grid model
    PaymentPace pace;                 // how fast standing here pays
    Engine::SimulationClock payClock; // the pace's ticks
    Engine::Vector3 triggerMin{0.0f}; // payment area
    Engine::Vector3 triggerMax{0.0f}; // payment area

private:
    Engine::Ref<Engine::MeshRenderer> buildRenderer; // the finished model's renderer
    Engine::Vector3 costScale{1.0f};                 // price label's authored scale
    Engine::Vector3 unlockScale{1.0f};               // level label's authored scale
    float shaderPercent = -1;                        // shown build-up progress
    float shaderTargetPercent = 0;                   // where the progress heads, at 1 per second
    float shaderColorAlpha = 0;                      // glow of the build-up colour, fading at the end
    std::shared_ptr<bool> aliveToken =
        std::make_shared<bool>(true); // tween callbacks outliving the script see it gone
};

} // namespace Quarn
