#pragma once

#include "engine/core/Math.h"
#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Quarn {

class BuildData;
class BuildViewDefined;

// The common part of every building: its record, its scene object and the look that
// follows whether it stands on open ground and whether it is finished. The kinds (trade
// post, storage, boat pier...) derive from it.
class BuildScript : public MapObjectScript {
public:
    // Extra margin around the foundation's first box where the player pays.
    static constexpr float TRIGGER_MARGIN = 0.5f;

    // Keeps the record and the object and computes the payment area.
    virtual void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj);
    // Once per world load, after the map has settled: shows the object on open ground and
    // the finished or unfinished parts.
    virtual void OnInit();
    // Every frame while the game runs.
    virtual void UpdateLogic(float delta);
    // The building has just been finished.
    virtual void OnBuildOpen();
    // The ground under the building has just been opened.
    virtual void OnPlatformOpen();
    // Shows the parts that match the record.
    void RefreshView();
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

protected:
    // The view component of the object, or null.
    BuildViewDefined* View() const;

    std::shared_ptr<BuildData> data;  // shared with the grid model
    float costSpeed = 30;             // payment speed at rest
    float timer = 0;                  // time to the next payment step
    Engine::Vector3 triggerMin{0.0f}; // payment area
    Engine::Vector3 triggerMax{0.0f}; // payment area
};

} // namespace Quarn
