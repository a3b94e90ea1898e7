#pragma once

#include "engine/core/Ref.h"
#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Quarn {

class TreasureData;

// A treasure chest: shown, and blocking its ground, while its platform is open and it has
// not been opened.
class TreasureScript : public MapObjectScript {
public:
    // Keeps the record and the object, turns the chest round and hides its opening effect.
    void SetData(std::shared_ptr<TreasureData> data, Engine::GameObject* obj);
    // Shown exactly when its platform is open and it has not been opened.
    void OnInit();
    // Its platform has been bought.
    void OnPlatformOpen();
    // Every frame while the game runs.
    void UpdateLogic(float delta);
    // The record.
    TreasureData* Data() const { return data.get(); }

private:
    std::shared_ptr<TreasureData> data;     // shared with the grid model
    Engine::Ref<Engine::GameObject> effect; // "Effect_dummy", the opening effect
    float hideTimer = 0;                    // time to hiding after opening
};

} // namespace Quarn
