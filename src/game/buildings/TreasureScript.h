#pragma once

#include "engine/core/Ref.h"
#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace Quarn {

class TreasureData;

// A treasure chest: shown, and blocking its ground, while its platform is open and it has
// not been opened. When the player walks up to it the lid swings open, the rewards burst out,
// the opening is saved and the chest vanishes a second later.
class TreasureScript : public MapObjectScript {
public:
    // Squared distance from the player (x, y and z) below which the chest opens.
    static constexpr float OPEN_DISTANCE_SQR = 2.0f;
    // Seconds of the lid swing and of the grow-in when the platform opens.
    static constexpr float LID_TIME = 0.3f;
    static constexpr float GROW_TIME = 0.3f;
    // Seconds the opened chest stays before it is hidden.
    static constexpr float HIDE_DELAY = 1.0f;
    // How far above the chest the rewards are thrown from.
    static constexpr float DROP_HEIGHT = 0.3f;

    // Keeps the record and the object, turns the chest round and hides its opening effect.
    void SetData(std::shared_ptr<TreasureData> data, Engine::GameObject* obj);
    // Shown exactly when its platform is open and it has not been opened.
    void OnInit();
    // Its platform has been bought: the chest grows in.
    void OnPlatformOpen();
    // Every frame while the game runs: opens when the player is near, hides after opening.
    void UpdateLogic(float delta);
    // Stops the lid and grow-in tweens, then destroys the object.
    void Destroy() override;
    // The record.
    TreasureData* Data() const { return data.get(); }
    // The record, shared with the grid model.
    const std::shared_ptr<TreasureData>& SharedData() const { return data; }
    // Seconds until the opened chest hides; 0 when idle.
    float GetHideTimer() const { return hideTimer; }

private:
    // The lid has swung open: save, release the ground and throw the rewards.
    void Open();
    Engine::Transform* Lid() const;

    std::shared_ptr<TreasureData> data;     // shared with the grid model
    Engine::Ref<Engine::GameObject> effect; // "Effect_dummy", the opening effect
    float hideTimer = 0;                    // time to hiding after opening
};

} // namespace Quarn
