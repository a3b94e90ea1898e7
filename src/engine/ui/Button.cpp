/*
 * Turns pointer events into a pressed state, clicks and a tint on the target graphic. Each path
 * ends in ApplyTint, which derives the colour from the current state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    ApplyTint();
}

void Button::LateUpdate() {
    // Repeated every frame because the flag, the colours and the groups above can change without
    // any call to the button.
    ApplyTint();
}

void Button::OnDisable() {
    // A button disabled in mid-press would otherwise still count as pressed when enabled again.
    m_Pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable && m_Groups.IsInteractable(GetGameObject());
}

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
           type == PointerEventType::PointerClick;
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& /*data*/) {
    switch (type) {
    case PointerEventType::PointerDown:
        m_Pressed = IsInteractable();
        break;
    case PointerEventType::PointerUp:
        m_Pressed = false;
        break;
    case PointerEventType::PointerClick:
        if (IsInteractable()) {
            onClick.Invoke();
        }
        break;
    default:
        break;
    }
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.Get()) {
        // Disabled wins over pressed, so locking a held button shows at once.
        g->SetTint(!IsInteractable() ? disabledColor : m_Pressed ? pressedColor : normalColor);
    }
}

} // namespace Engine
