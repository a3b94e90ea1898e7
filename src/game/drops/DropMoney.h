#pragma once

#include "engine/core/Ref.h"
#include "game/drops/Entity.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}
namespace Kernel {
class Event;
}

namespace Quarn {

class BaseCharacter;

// A drop of gold, sand or a treasure: bounces up to three times along its throw, lies on the
// ground (spinning, unless it is sand), and from its first ground contact on flies to the
// character the controller names, which it credits on arrival. It never expires; "HIDE_DROP"
// removes it without credit. Each instance listens to "HIDE_DROP" from its making to its end
// (a pooled one ignores it), so showing and hiding registers nothing.
class DropMoney : public Engine::ComponentT<DropMoney, Entity> {
public:
    // Gravity, units per second squared.
    static constexpr float GRAVITY = 15.0f;
    // Upward speed of the throw, units per second.
    static constexpr float INIT_Y_SPEED = 6.0f;
    // Each bounce keeps this share of the throw speed per ground contact so far.
    static constexpr float BOUNCE = 0.65f;
    // Ground contacts before it lies still.
    static constexpr int BOUNCE_COUNT = 3;
    // Spin of a lying drop, degrees per second.
    static constexpr float SPIN_SPEED = 80.0f;
    // The flight aims this high above the character's feet.
    static constexpr float SUCK_HEIGHT = 1.2f;
    // Squared distance at which a flying drop arrives.
    static constexpr float ARRIVE_DISTANCE_SQR = 0.05f;
    // Flight, units per game step of 1/60 s (10 units a second, at any frame rate).
    static constexpr float SUCK_STEP = 0.167f;

    // Listens to "HIDE_DROP"; makes room for the renderers a spin turns.
    void OnInit(const Framework::EntityPayload& userData) override;
    // Takes the DropData and starts the throw.
    void OnShow(const Framework::EntityPayload& userData) override;
    // At shutdown, stops listening.
    void OnHide(bool isShutdown, const Framework::EntityPayload& userData) override;
    // Stops listening.
    void OnDestroy() override;
    // One frame: flying, asking for a character, or bouncing and lying.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // "HIDE_DROP": hides this drop without credit.
    void CallHide(Kernel::Event* e);

    // Adds `count` units of its item to what it carries (a pack thrown while too many of its
    // kind are out).
    void Join(int32_t count) { dropData.ItemCount += count; }
    // The item carried.
    int32_t GetItemId() const { return dropData.ItemId; }
    // True while no character has claimed it.
    bool CanBeSucked() const { return !isSuck; }
    // The data of the current show.
    const DropData& GetDropData() const { return dropData; }
    // True once the bouncing is over.
    bool IsOnGround() const { return onGround; }
    // True while flying to a character.
    bool IsSuck() const { return isSuck; }
    // Ground contacts so far.
    int32_t GetFallGroundCount() const { return fallGroundCount; }
    // Current upward speed.
    float GetYSpeed() const { return ySpeed; }
    // Speed along the throw while in the air.
    float GetHorizontalSpeed() const { return horizontalSpeed; }
    // The character it flies to, or null.
    BaseCharacter* GetSuckCharacter() const;

private:
    // The drop's renderers spin from now on; the rotation stays as it is meanwhile.
    void StartSpin();
    // Their spin ends; the drop's rotation takes the angle it had reached.
    void StopSpin();
    void UpdateSuck(float dt);
    void UpdateFall(float dt);
    void Hide();
    void StopListening();
    // What a pack gives whom it reaches; a pack of a first reward (`firstDropHole` not 0) is
    // remembered in the user's save as part of that reward.
    void Credit(BaseCharacter& character, int32_t itemId, int32_t count, int32_t firstDropHole);

    DropData dropData{0, 0};                                  // the data of the current show
    float ySpeed = 0;                                         // upward speed, units per second
    float g = 0;                                              // gravity
    float initYSpeed = INIT_Y_SPEED;                          // speed of the throw
    bool onGround = false;                                    // the bouncing is over
    bool spinning = false;                                    // lying gold: its renderers spin
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers; // while spinning: the ones that do
    std::vector<Engine::MeshRenderer*> found;                 // kept for the search, so it allocates once
    int32_t fallGroundCount = 0;                              // ground contacts so far
    float horizontalSpeed = 0;                                // units per second along Direction in the air
    bool isSuck = false;                                      // flying to suckCharacter
    Engine::Ref<BaseCharacter> suckCharacter;                 // where it flies
    bool listening = false;                                   // "HIDE_DROP" is subscribed
};

} // namespace Quarn
