#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/GameContextUser.h"
#include "game/characters/CharacterType.h"

#include <array>
#include <string>

namespace Engine {
class Animator;
class GameObject;
} // namespace Engine

namespace Quarn {

class HudText;

// What the digger and the workers share: walking forward while turning smoothly toward a
// wanted heading, sliding along the walk grid, the dig animation cycle with its strokes, and
// a floating gain text. Characters run no frame logic of their own: the controller calls
// UpdateLogic while the game runs.
class BaseCharacter : public Engine::ComponentT<BaseCharacter>,
                      public Engine::AnimationEventReceiver,
                      public GameContextUser {
public:
    // Name of the scene pool of the dust shown at each stroke.
    static constexpr const char* DIG_DUST_POOL = "Effect_DigDust";
    // Seconds a dust effect stays before it goes back to its pool.
    static constexpr float DIG_DUST_TIME = 1.0f;
    // Dust puffs of one character out at once.
    static constexpr size_t DUST_AT_ONCE = 2;

    // Computes the animator parameter ids and registers the two animation events.
    BaseCharacter();
    bool WantsFrameCalls() const override { return false; }
    // The start step: finds the animator, the dust anchor and the gain text.
    void Start() override;
    // Gives the floating text back to its pool: it lives under the Hud root, not under the character.
    void OnDestroy() override;
    // Made ready after placing: idles.
    virtual void Ready();
    // Stops: idle animation, no movement, no turning.
    void Idle();
    // Starts walking forward.
    void Run();
    // Turns toward `direction` (a ground-plane vector) and walks.
    void Turn(const Engine::Vector3& direction);
    // One frame: moving, then turning.
    virtual void UpdateLogic(float delta);
    // One step forward through the map's walk query.
    virtual void UpdateMove(float delta);
    // Turns toward the wanted heading.
    void UpdateRotate(float delta);
    // Starts a dig cycle when not digging and a hole is in reach in front.
    void UpdateDig();
    // Starts a dig cycle when there is an animator.
    void StartDig();
    // Animation event at the moment the shovel hits: dust, then the stroke.
    void DigSmoke();
    // Animation event at the end of a cycle.
    void DigComplete();
    // Number of sand piles carried on the model ("Soil_01" to "Soil_12" under "Dummy_Soil").
    static constexpr int SAND_VIEW_COUNT = 12;
    // Gains closer together than this many seconds add up on the gain text.
    static constexpr float SAND_TEXT_MERGE_TIME = 2.0f;

    // A sand gain; nothing in the base.
    virtual void AddSand(int32_t value);
    // Shows `text` over this character.
    void ShowHud(const std::string& text);
    // The character's transform (cached at start).
    Engine::Transform* CacheTransform() const;
    // The animator, or null.
    Engine::Animator* GetAnimator() const;
    // The gain text, or null before start.
    HudText* GetHudText() const;
    // True while walking.
    bool IsMove() const { return isMove; }
    // True while turning.
    bool IsTurn() const { return isTurn; }
    // Walk speed, units per second.
    float GetMoveSpeed() const { return moveSpeed; }
    // Sets the walk speed.
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    // The heading turned toward.
    const Engine::Quaternion& GetTargetQuaternion() const { return targetQuaternion; }
    // The sand pile `i` (0 to 11), or null.
    Engine::GameObject* GetSandView(int i) const;
    // The amount the current gain text shows.
    int32_t GetShowSandCount() const { return showSandCount; }

    bool IsDigging = false;                                            // a dig cycle is running
    float Atk = 1;                                                     // damage of one stroke
    float SuckDistanceSqr = 0;                                         // square of the pickup radius
    Quarn::CharacterType CharacterType = Quarn::CharacterType::PLAYER; // who this is
    float DigDistanceSqr = 3;                                          // square of the dig reach

protected:
    Engine::Ref<Engine::Animator> animator;          // on the same object
    bool isMove = false;                             // advances each frame
    bool isTurn = false;                             // still turning toward targetQuaternion
    int verticalID = 0;                              // "Vertical"
    int digID = 0;                                   // "DigValue"
    int uplayerSpeedID = 0;                          // "UpLayerSpeed"
    Engine::Ref<Engine::GameObject> effectDummy;     // "Dummy_DigSmoke"
    Engine::Ref<HudText> hudText;                    // floating gain text
    float moveSpeed = 1;                             // units per second
    Engine::Ref<Engine::Transform> cacheTransform;   // own transform, cached at start
    Engine::Quaternion targetQuaternion{1, 0, 0, 0}; // wanted heading

    // Finds the sand piles of the model.
    void FindSandViews();
    // Shows one pile per 10 sand of `amount`, rounded up.
    void ShowSandViews(int32_t amount);
    // Shows "+value" over the character; gains within SAND_TEXT_MERGE_TIME add up.
    void ShowSandGain(int32_t value);

private:
    void ShowDigDust();

    std::array<Engine::Ref<Engine::GameObject>, SAND_VIEW_COUNT> sandView; // the piles, in order
    float prevAddSandTime = 0;                                             // time of the last gain shown
    int32_t showSandCount = 0;                                             // amount on the gain text
};

} // namespace Quarn
