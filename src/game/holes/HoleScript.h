#pragma once

#include "engine/core/Ref.h"
#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Quarn {

class HoleData;

// One diggable hole: its record, its scene object standing on its platform, its dig points
// and the rest time before it grows back.
class HoleScript : public MapObjectScript {
public:
    // Name of the pool of the light that marks a hole with a first-dig treasure.
    static constexpr const char* TREASURE_LIGHT_POOL = "Holetreasure_light";

    // Keeps the record and the object; a full stock of dig points.
    void SetData(std::shared_ptr<HoleData> data, Engine::GameObject* obj);
    // Shown exactly when its platform is open; marks a buried treasure.
    void OnInit();
    // Its platform has been bought.
    void OnPlatformOpen();
    // True when it stands on open ground and has dig points left.
    bool Available() const;
    // Grows back with a full stock.
    void Reborn();
    // Closes the view of a dug-out hole.
    void CloseView();
    // Shows the treasure light when the first dig still holds a reward.
    void CheckTreasure();
    // Shows or hides the treasure light.
    void SetTreasureLightVisible(bool value);
    // Hides the light, then destroys the object.
    void Destroy() override;
    // The record.
    HoleData* Data() const { return data.get(); }

    float hp = 0;         // dig points left
    float rebornTime = 0; // seconds to growing back, counted while hp <= 0
    float closeTime = 0;  // seconds to closing the view; 0 when none is pending

private:
    std::shared_ptr<HoleData> data;                // shared with the grid model
    Engine::Ref<Engine::GameObject> treasureLight; // shown light, or none
};

} // namespace Quarn
