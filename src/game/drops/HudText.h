#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Quarn {

// A floating gain text ("+5") that hovers over a scene object and hides itself after
// HOLD_TIME seconds. Lives on a UI object under the HUD root; every character owns one.
class HudText : public Engine::ComponentT<HudText> {
public:
    // Seconds a text stays visible after its last Show.
    static constexpr float HOLD_TIME = 2.2f;

    // Finds the label among the children and shows the pending text on it.
    void Start() override;
    // Shows `value` over `follow` and restarts the pop-up.
    void Show(const std::string& value, Engine::GameObject* follow);
    // Follows the object on screen and hides the text when its time is up.
    void LateUpdate() override;
    // The text shown last.
    const std::string& GetShowString() const { return showString; }
    // The object the text hovers over, or null.
    Engine::GameObject* GetFollow() const { return follow.Get(); }
    // Seconds since the last Show.
    float GetShownTime() const { return shownTime; }

    Engine::Vector3 Offset{0.0f, 1.2f, 0.0f}; // added to the followed position before projecting

private:
    void FindLabel();

    Engine::Ref<Engine::Text> label;        // the text element
    Engine::Ref<Engine::GameObject> follow; // what the text hovers over
    std::string showString;                 // the text to show
    float shownTime = 0;                    // seconds since the last Show
};

} // namespace Quarn
