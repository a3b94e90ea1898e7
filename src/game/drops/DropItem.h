#pragma once

#include "engine/core/Ref.h"
#include "game/drops/Entity.h"

namespace Engine {
class GameObject;
}
namespace Kernel {
class Event;
}

namespace Quarn {

// A power-up (gold shovel, silver shovel, coin bag): falls without bouncing, then lies with its
// "floatGo" part bobbing until the player comes within its pickup radius, or vanishes when its
// time on the ground (GlobalSetting's disappear times) is up. "HIDE_DROP" removes it.
class DropItem : public Engine::ComponentT<DropItem, Entity> {
public:
    // Gravity, units per second squared.
    static constexpr float GRAVITY = 15.0f;
    // Upward speed of the throw, units per second.
    static constexpr float INIT_Y_SPEED = 6.0f;
    // Horizontal speed along the throw, units per second.
    static constexpr float HORIZONTAL_SPEED = 0.6f;
    // Bobbing phase step, radians per frame.
    static constexpr float FLOAT_STEP = 0.02f;
    // Highest point of the bobbing part above the ground.
    static constexpr float FLOAT_HEIGHT = 0.5f;
    // Name of the bobbing child.
    static constexpr const char* FLOAT_NODE = "floatGo";

    // Listens to "HIDE_DROP" from its making to its end (a pooled one ignores it), so showing
    // and hiding registers nothing.
    void OnInit(const Framework::EntityPayload& userData) override;
    // Takes the DropData, starts the fall and the vanishing clock.
    void OnShow(const Framework::EntityPayload& userData) override;
    // At shutdown, stops listening.
    void OnHide(bool isShutdown, const Framework::EntityPayload& userData) override;
    // Stops listening.
    void OnDestroy() override;
    // One frame: falling, bobbing, the touch test and the vanishing clock.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // "HIDE_DROP": hides it.
    void CallHide(Kernel::Event* e);

    // The item carried.
    int32_t GetItemId() const { return dropData.ItemId; }
    // The data of the current show.
    const DropData& GetDropData() const { return dropData; }
    // True once it has landed.
    bool IsOnGround() const { return onGround; }
    // True once the player touched it.
    bool HasTouch() const { return hasTouch; }
    // Seconds left before it vanishes.
    float GetAutoDisappearTime() const { return autoDisappearTime; }
    // The bobbing part, or null.
    Engine::GameObject* GetFloatGo() const { return floatGo.Get(); }

private:
    void StopListening();
    void Hide();
    void UpdateTouch();
    static float DisappearTime(int32_t itemId);

    DropData dropData{0, 0};                 // the data of the current show
    float ySpeed = 0;                        // upward speed, units per second
    float g = 0;                             // gravity
    bool onGround = false;                   // it has landed
    bool hasTouch = false;                   // the player picked it up
    float autoDisappearTime = 0;             // seconds left before it vanishes
    Engine::Ref<Engine::GameObject> floatGo; // the bobbing part
    float floatRadian = 0;                   // bobbing phase
    bool listening = false;                  // "HIDE_DROP" is subscribed
};

} // namespace Quarn
