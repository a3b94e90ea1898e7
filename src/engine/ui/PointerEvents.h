#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;

// The pointer events the UI sends to widgets.
enum class PointerEventType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

// The pointer as the event system saw it for one event. Screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position{0, 0};
    Vector2 delta{0, 0}; // movement since the last frame
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pointerPress; // object that took the press
    Ref<GameObject> hitObject;    // object under the pointer when the event was raised
    bool dragging = false;
    // A widget that handles an event may set this to stop it bubbling further up.
    bool used = false;
};

// Implemented by components that react to pointer events. An event goes to the nearest
// object, from the one hit upwards, with a component that handles its type; every such
// component of that object gets it.
class IPointerEventHandler {
public:
    virtual ~IPointerEventHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

} // namespace Engine
