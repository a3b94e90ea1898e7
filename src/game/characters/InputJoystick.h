#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputScript.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Kernel {
class Event;
}

namespace Quarn {

// The floating on-screen stick of the start form. A finger going down anywhere on the touch
// area (`Trigger`) brings the base under it; dragging moves the knob within
// `joystickRadius` and reports a direction of length 0 to 1 every frame as "JOYSTICK_MOVE";
// releasing sends base and knob back home. The base must be a child of the touch area,
// anchored at its bottom centre, and the touch area's pivot its bottom-left corner.
class InputJoystick : public Engine::ComponentT<InputJoystick> {
public:
    // Game events raised on the game dispatcher.
    static constexpr std::string_view JOYSTICK_START = "JOYSTICK_START";
    static constexpr std::string_view JOYSTICK_MOVE = "JOYSTICK_MOVE";
    static constexpr std::string_view JOYSTICK_END = "JOYSTICK_END";

    // Optional hooks for code outside the event system; each runs only when set.
    static inline std::function<void()> OnJoystickMoveStart;
    static inline std::function<void(const Engine::Vector2&)> OnJoystickMoving;
    static inline std::function<void()> OnJoystickMoveEnd;
    static inline std::function<void()> OnJoystickTap;

    // --- set on the template
    Engine::Ref<Engine::RectTransform> Trigger;           // the touch area
    Engine::Ref<Engine::RectTransform> joystickRoot;      // the base
    Engine::Ref<Engine::RectTransform> joystickNode;      // the knob, a child of the base
    Engine::Ref<Engine::RectTransform> joystickDirection; // the arrow
    int32_t joystickRadius = 200;                         // knob travel, in the base's local units
    float revertPositionSpeed = 0.75f; // share of the way home covered per frame after release
    float tapDuration = 0.1f;          // seconds a resting touch still counts as a tap

    InputJoystick();

    // Remembers the base's rest place.
    void Awake() override;
    // Listens for touches on the area and takes its size.
    void Start() override;
    // Follows the held pointer, ends the drag on release, or brings the stick home.
    void Update() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    // Shows or hides the stick; hidden, it ignores touches.
    void ActiveJoystick(bool active);
    // A screen position (pixels, origin bottom-left) in the touch area's local coordinates.
    Engine::Vector2 GetLocalMousePos(const Engine::Vector2& screenPos) const;
    // Pointer-down on the touch area: starts a drag when the stick is shown.
    void OnTriggerDown(Engine::PointerEventData& data);
    // Where a finger must go down and how far it must travel for a full stick, in screen
    // pixels: the base's rest centre and the knob radius (for scripted input).
    Engine::InputScript::StickGeometry GetStickGeometry() const;

    // --- state, readable for tests and tools
    bool IsActived() const { return isActived; }
    bool IsInputing() const { return isInputing; }
    const Engine::Vector3& GetDirection() const { return curJoystickDirection; }
    const Engine::Vector3& GetDefaultPos() const { return joystickDefaultPos; }
    bool NeedToRevert() const { return needToRevertRoot || needToRevertNode; }

private:
    void OnInputStart(const Engine::Vector2& point);
    void OnInputIng(const Engine::Vector2& point);
    // Steers with the keyboard axis while no finger is on the stick; true while it does.
    bool UpdateKeys();
    void OnInputEnd(const Engine::Vector2& point);
    void RevertJoystickRootPos();
    void RevertJoystickNodePos();
    void SetArrow();

    float screenWidth = 0;
    float screenHeight = 0;
    Engine::Vector3 joystickDefaultPos{0, 0, 0};
    Engine::Vector3 curJoystickOrigin{0, 0, 0};
    Engine::Vector3 curJoystickDirection{0, 0, 0};
    float tempLength = 0;
    bool isInputing = false;
    bool keyDriving = false; // the keys are pushing the stick
    bool needToRevertRoot = false;
    bool needToRevertNode = false;
    bool isReadyToTap = false;
    float startInputTime = 0;
    bool isActived = true;

    // The move event, sent every frame the stick is held: kept and refilled rather than made
    // afresh. Copies of the joystick make their own.
    struct MoveEvent {
        Kernel::Event* event = nullptr;
        MoveEvent() = default;
        MoveEvent(const MoveEvent&) {}
        MoveEvent& operator=(const MoveEvent&) { return *this; }
        ~MoveEvent();
    };
    MoveEvent moveEvent;
};

} // namespace Quarn
