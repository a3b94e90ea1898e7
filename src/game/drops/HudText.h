#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class RectTransform;
class Sequence;
class Text;
} // namespace Engine

namespace Quarn {

// A floating gain text ("+5") that hovers over a scene object: it pops up (rises, grows with
// a bounce), stays, fades and hides itself, HOLD_TIME seconds after its last Show. Lives on a
// UI object under the HUD root; every character owns one.
class HudText : public Engine::ComponentT<HudText> {
public:
    // Seconds of the pop-up: rise, fade in and grow.
    static constexpr float POP_TIME = 0.3f;
    // Seconds the text stays after the pop-up.
    static constexpr float STAY_TIME = 1.7f;
    // Seconds of the fade out.
    static constexpr float FADE_TIME = 0.2f;
    // Seconds a text stays visible after its last Show.
    static constexpr float HOLD_TIME = POP_TIME + STAY_TIME + FADE_TIME;
    // How far the label rises during the pop-up, in UI units.
    static constexpr float RISE = 50.0f;

    HudText() = default;
    // A copy starts without a running pop-up.
    HudText(const HudText& other);
    HudText& operator=(const HudText&) = delete;

    // Finds the label among the children, shows the pending text and resets its rectangle.
    void Start() override;
    // Shows `value` over `follow` and restarts the pop-up.
    void Show(const std::string& value, Engine::GameObject* follow);
    // Stops the pop-up and hides the text until the next Show.
    void Hide();
    // Follows the object on screen and starts the pop-up of a new text.
    void LateUpdate() override;
    // Stops the pop-up.
    void OnDestroy() override;
    // The text shown last.
    const std::string& GetShowString() const { return showString; }
    // The object the text hovers over, or null.
    Engine::GameObject* GetFollow() const { return follow.Get(); }
    // The text element, or null.
    Engine::Text* GetLabel() const;
    // True once the pop-up of the current text has started.
    bool IsTweenStart() const { return tweenStart; }

    Engine::Vector3 Offset{0.0f, 2.1f, 0.0f}; // added to the followed position before projecting

private:
    void FindLabel();
    void StartPopUp();
    void StopSequence();

    Engine::Ref<Engine::Text> label;                   // the text element
    Engine::Ref<Engine::GameObject> follow;            // what the text hovers over
    Engine::Ref<Engine::RectTransform> cacheTransform; // own rectangle
    std::string showString;                            // the text to show
    bool tweenStart = false;                           // the pop-up of the current text started
    std::shared_ptr<Engine::Sequence> tweenSequence;   // the running pop-up
};

} // namespace Quarn
