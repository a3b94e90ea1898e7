/*
 * Turns pointer drags and desktop keys into a stick direction of length 0 to 1, reported through
 * callbacks and dispatched events. A press on the Trigger area puts the base under the finger and
 * sets isInputing; Update then passes held frames to OnInputIng and the release to OnInputEnd.
 * With no drag going on, Update lets the keys drive those same two methods, or eases base and knob
 * home. Both ways measure the stick from curJoystickOrigin, in the area's local coordinates.
 * ActiveJoystick hides or shows the stick and cuts a running drag short.
 */
#include "game/characters/InputJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameServices.h"
#include "kernel/events/Event.h"
#include "kernel/events/IEventDispatcher.h"
#include "kernel/utils/UiElementExtension.h"

#include <glm/geometric.hpp>

namespace Quarn {

namespace {

// Below this distance from the touch-down point the finger counts as resting.
constexpr float DEAD_ZONE = 0.01f;
// Squared distance at which base and knob snap home.
constexpr float SNAP_SQR = 0.1f;

Engine::Vector2 Anchored(const Engine::RectTransform* rect) {
    return rect ? rect->GetAnchoredPosition() : Engine::Vector2(0, 0);
}

} // namespace

// The screen size serves until Start or a press measures the trigger area.
InputJoystick::InputJoystick()
    : screenWidth(static_cast<float>(Engine::Screen::GetWidth())),
      screenHeight(static_cast<float>(Engine::Screen::GetHeight())) {}

// The rest place is read before a press can move the base; homing, the keys and ActiveJoystick all
// go back to it.
void InputJoystick::Awake() {
    const Engine::Vector2 rest = Anchored(joystickRoot.Get());
    joystickDefaultPos = {rest.x, rest.y, 0};
}

void InputJoystick::Start() {
    Engine::RectTransform* area = Trigger.Get();
    if (!area) {
        return;
    }
    // The listener holds a Ref instead of the bare pointer, so a press that comes after the
    // joystick is gone finds null and does nothing.
    Engine::Ref<InputJoystick> self(this);
    Kernel::UiElementExtension::AddDownListener(area->GetGameObject(),
                                                [self](Engine::PointerEventData& data) {
                                                    if (InputJoystick* joystick = self.Get()) {
                                                        joystick->OnTriggerDown(data);
                                                    }
                                                });
    const Engine::Vector2 size = area->GetSize();
    screenWidth = size.x;
    screenHeight = size.y;
}

void InputJoystick::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(Trigger);
    remap.Apply(joystickRoot);
    remap.Apply(joystickNode);
    remap.Apply(joystickDirection);
}

Engine::Vector2 InputJoystick::GetLocalMousePos(const Engine::Vector2& screenPos) const {
    Engine::Vector2 local(0, 0);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(Trigger.Get(), screenPos, local);
    return local;
}

void InputJoystick::OnTriggerDown(Engine::PointerEventData& data) {
    if (!isActived) {
        return;
    }
    OnInputStart(GetLocalMousePos(data.position));
    // Set by a press on the area alone, so Update ignores a pointer that went down elsewhere.
    isInputing = true;
}

void InputJoystick::OnInputStart(const Engine::Vector2& point) {
    if (const Engine::RectTransform* area = Trigger.Get()) {
        // The area may have been laid out again since Start (screen size, safe area).
        screenWidth = area->GetSize().x;
        screenHeight = area->GetSize().y;
    }
    curJoystickOrigin = {point.x, point.y, 0};
    // Unscaled time keeps the length of a tap independent of the game's time scale.
    startInputTime = Engine::Time::GetUnscaledTime();
    isReadyToTap = true;
    if (Engine::RectTransform* base = joystickRoot.Get()) {
        // Shifts x by half the area's width: a press at x 700 in an area 1080 wide puts the base
        // at 160. The y value is used as it is.
        base->SetAnchoredPosition({point.x - 0.5f * screenWidth, point.y});
    }
    if (Engine::RectTransform* knob = joystickNode.Get()) {
        knob->SetLocalPosition({0, 0, 0});
    }
    if (OnJoystickMoveStart) {
        OnJoystickMoveStart();
    }
    GameServices::Dispatcher().DispatchEvent(JOYSTICK_START);
}

void InputJoystick::Update() {
    if (!isActived) {
        return;
    }
    // While a pointer is held, keys and homing wait, even when the press did not begin on the
    // stick.
    if (Engine::Input::GetPointerHeld()) {
        if (isInputing) {
            OnInputIng(GetLocalMousePos(Engine::Input::GetPointerPosition()));
        }
    } else if (Engine::Input::GetPointerUp()) {
        if (isInputing) {
            OnInputEnd(GetLocalMousePos(Engine::Input::GetPointerPosition()));
            isInputing = false;
        }
    } else if (!isInputing) {
        if (UpdateKeys()) {
            return;
        }
        if (needToRevertRoot) {
            RevertJoystickRootPos();
        }
        if (needToRevertNode) {
            RevertJoystickNodePos();
        }
    }
}

// Returns true while keys push the stick. keyDriving marks the run of frames with a key down: the
// first such frame starts a drag from the rest place, and the first frame without a key ends it
// once. That last frame returns false, so homing begins in the same Update.
bool InputJoystick::UpdateKeys() {
    // On desktop the arrow keys (or WASD) push the stick from its rest place, as a finger would.
    const Engine::Vector2 axis = Engine::Input::GetKeyAxis();
    const bool pressed = glm::dot(axis, axis) > 0.0f;
    if (!pressed) {
        if (keyDriving) {
            keyDriving = false;
            OnInputEnd(Engine::Vector2(joystickDefaultPos));
        }
        return false;
    }
    if (!keyDriving) {
        keyDriving = true;
        needToRevertRoot = needToRevertNode = false;
        if (Engine::RectTransform* base = joystickRoot.Get()) {
            base->SetAnchoredPosition(Engine::Vector2(joystickDefaultPos));
        }
        curJoystickOrigin = joystickDefaultPos;
        if (OnJoystickMoveStart) {
            OnJoystickMoveStart();
        }
        GameServices::Dispatcher().DispatchEvent(JOYSTICK_START);
    }
    // Normalizing makes a diagonal push as far as a straight one: with a radius of 100, keys (1,
    // 1) aim at about (71, 71) from the origin, which is full deflection.
    const Engine::Vector2 dir = glm::normalize(axis);
    OnInputIng(Engine::Vector2(curJoystickOrigin) + dir * static_cast<float>(joystickRadius));
    return true;
}

// One event object is kept and reused for the moves, so it is given back here and not after each
// dispatch.
InputJoystick::MoveEvent::~MoveEvent() {
    if (event) {
        Kernel::Event::Delete(event);
    }
}

void InputJoystick::OnInputIng(const Engine::Vector2& point) {
    const Engine::Vector3 d = Engine::Vector3(point.x, point.y, 0) - curJoystickOrigin;
    tempLength = glm::length(d);
    const float radius = static_cast<float>(joystickRadius);
    // Besides ignoring a trembling finger, this branch keeps a zero length out of the divisions
    // below.
    if (tempLength < DEAD_ZONE) {
        curJoystickDirection = {0, 0, 0};
        if (OnJoystickMoving) {
            OnJoystickMoving({0, 0});
        }
        // Resting for tapDuration turns the press into a hold. Leaving the dead zone rules out a
        // tap at once, and coming back does not restore it.
        if (isReadyToTap && Engine::Time::GetUnscaledTime() - startInputTime >= tapDuration) {
            isReadyToTap = false;
        }
    } else if (tempLength <= radius) {
        // Inside the radius the length is the share of the way out. With a radius of 100, an
        // offset of (30, 40) is 50 long and gives (0.3, 0.4); an offset of (300, 400) takes the
        // next branch and gives (0.6, 0.8), of length 1.
        curJoystickDirection = d / tempLength * (tempLength / radius);
        isReadyToTap = false;
    } else {
        curJoystickDirection = d / tempLength;
        isReadyToTap = false;
    }
    if (Engine::RectTransform* knob = joystickNode.Get()) {
        knob->SetLocalPosition(curJoystickDirection * radius);
    }
    SetArrow();
    if (OnJoystickMoving) {
        OnJoystickMoving({curJoystickDirection.x, curJoystickDirection.y});
    }
    // The first move creates the event and later ones overwrite its direction in place, so whoever
    // keeps the event sees the direction change. The cast needs the payload to be exactly a
    // Vector3, or it throws.
    if (!moveEvent.event) {
        moveEvent.event = Kernel::Event::New(JOYSTICK_MOVE, curJoystickDirection);
    } else {
        std::any_cast<Engine::Vector3&>(moveEvent.event->Data()) = curJoystickDirection;
    }
    GameServices::Dispatcher().DispatchEvent(moveEvent.event);
}

void InputJoystick::SetArrow() {
    Engine::RectTransform* arrow = joystickDirection.Get();
    if (!arrow) {
        return;
    }
    // A zero vector has no direction to normalize, so a resting stick puts the arrow back upright.
    if (curJoystickDirection == Engine::Vector3(0, 0, 0)) {
        arrow->SetRotation(Engine::Math::Identity());
        return;
    }
    // Turn the arrow's up axis onto the stick direction, in the screen plane.
    const Engine::Vector3 dir = glm::normalize(curJoystickDirection);
    // Measured from up about the z axis: a stick pushed left gives 90 degrees, one pushed right
    // gives -90.
    const float degrees = Engine::Math::SignedAngle(Engine::Math::UP, dir, {0, 0, 1});
    arrow->SetRotation(Engine::Math::AngleAxis(degrees, {0, 0, 1}));
}

// No zero direction is sent here, and curJoystickDirection keeps its last value: listeners learn
// of the stop from OnJoystickMoveEnd or JOYSTICK_END. A tap is reported before the end of the
// move.
void InputJoystick::OnInputEnd(const Engine::Vector2& point) {
    (void)point;
    needToRevertRoot = true;
    needToRevertNode = true;
    curJoystickOrigin = joystickDefaultPos;
    if (isReadyToTap) {
        if (OnJoystickTap) {
            OnJoystickTap();
        }
        isReadyToTap = false;
    }
    if (OnJoystickMoveEnd) {
        OnJoystickMoveEnd();
    }
    GameServices::Dispatcher().DispatchEvent(JOYSTICK_END);
}

void InputJoystick::RevertJoystickRootPos() {
    Engine::RectTransform* base = joystickRoot.Get();
    const Engine::Vector2 home(joystickDefaultPos);
    if (!base) {
        needToRevertRoot = false;
        return;
    }
    const Engine::Vector2 at = base->GetAnchoredPosition();
    const Engine::Vector2 gap = home - at;
    // Each call covers a fixed share of the remaining gap: with revertPositionSpeed at 0.2, a gap
    // of 100 shrinks to 80, then 64. Such steps alone would not quite arrive, so the last third of
    // a unit is jumped and the flag cleared.
    if (glm::dot(gap, gap) > SNAP_SQR) {
        base->SetAnchoredPosition(at + gap * Engine::Math::Clamp01(revertPositionSpeed));
    } else {
        base->SetAnchoredPosition(home);
        needToRevertRoot = false;
    }
}

void InputJoystick::RevertJoystickNodePos() {
    Engine::RectTransform* knob = joystickNode.Get();
    if (!knob) {
        needToRevertNode = false;
        return;
    }
    const Engine::Vector3 at = knob->GetLocalPosition();
    // The same easing as for the base, with local zero as the knob's home.
    if (glm::dot(at, at) > SNAP_SQR) {
        knob->SetLocalPosition(at - at * Engine::Math::Clamp01(revertPositionSpeed));
    } else {
        knob->SetLocalPosition({0, 0, 0});
        needToRevertNode = false;
    }
}

void InputJoystick::ActiveJoystick(bool active) {
    if (active == isActived) {
        return;
    }
    isActived = active;
    // Read before keyDriving is cleared, or a drag made with the keys would not be ended below.
    const bool dragging = isInputing || keyDriving;
    keyDriving = false;
    if (!active && dragging) {
        // Hidden mid-drag (the player boards a boat): the drag ends here, quietly (whoever hid
        // the stick decides what the character does). Left set, the release would never be
        // seen (a hidden stick ignores the pointer), and once shown again the stick would
        // neither go home nor hear the keys.
        isInputing = false;
        isReadyToTap = false;
        curJoystickOrigin = joystickDefaultPos;
        curJoystickDirection = {0, 0, 0};
        SetArrow();
        // Only the callback hears of this end: JOYSTICK_END is not dispatched, and a pending tap
        // is dropped.
        if (OnJoystickMoveEnd) {
            OnJoystickMoveEnd();
        }
    }
    // Base and knob are put home at once below, so no easing is left to do.
    needToRevertRoot = needToRevertNode = false;
    if (Engine::RectTransform* base = joystickRoot.Get()) {
        base->GetGameObject()->SetActive(active);
        base->SetAnchoredPosition(Engine::Vector2(joystickDefaultPos));
    }
    if (Engine::RectTransform* knob = joystickNode.Get()) {
        knob->SetLocalPosition({0, 0, 0});
    }
}

Engine::InputScript::StickGeometry InputJoystick::GetStickGeometry() const {
    Engine::InputScript::StickGeometry geometry;
    const Engine::RectTransform* base = joystickRoot.Get();
    const Engine::RectTransform* area = Trigger.Get();
    if (!base || !area) {
        // Without a base or an area there is no layout to measure, so the centre comes from the
        // screen size and the radius is used unscaled.
        geometry.centre = {Engine::Screen::GetWidth() * 0.5f, Engine::Screen::GetHeight() * 0.25f};
        geometry.radius = static_cast<float>(joystickRadius);
        return geometry;
    }
    // The rest centre: the base's pivot at its default anchored position, through the area.
    const Engine::Vector2 offset = Engine::Vector2(joystickDefaultPos) - base->GetAnchoredPosition();
    // Subtracting the area's transformed origin leaves the offset's scale and rotation without the
    // area's position. A base dragged 50 to the right has an offset of -50 in x, which leads back
    // to the rest place.
    const Engine::Vector3 centre =
        base->TransformPoint({0, 0, 0}) +
        (area->TransformPoint(Engine::Vector3(offset, 0)) - area->TransformPoint({0, 0, 0}));
    // A point on the rim is sent through the base's transform, so the radius includes its scale:
    // 100 at a scale of 2 comes out as 200.
    const Engine::Vector3 edge = base->TransformPoint({static_cast<float>(joystickRadius), 0, 0});
    geometry.centre = {centre.x, centre.y};
    geometry.radius = glm::length(edge - base->TransformPoint({0, 0, 0}));
    return geometry;
}

} // namespace Quarn
