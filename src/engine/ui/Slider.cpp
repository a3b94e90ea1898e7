#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

void Slider::RemapReferences(const ObjectRemap& remap) {
    remap.Apply(fillImage);
    remap.Apply(handle);
}

void Slider::SetValue(float value) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    Show();
}

bool Slider::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
           type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
           type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void Slider::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // Returns before data.used is set, so a slider that is switched off leaves the event
    // unconsumed.
    if (!interactable || !CanvasGroup::IsInteractable(GetGameObject())) {
        return;
    }
    switch (type) {
    case PointerEventType::PointerDown:
        m_Held = true;
        SetFromScreen(data.position);
        break;
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
        SetFromScreen(data.position);
        break;
    case PointerEventType::PointerUp:
        if (m_Held) {
            m_Held = false;
            onRelease.Invoke(m_Value);
        }
        break;
    default:
        break;
    }
    data.used = true; // a drag along the slider is not also a drag of what lies under it
}

void Slider::SetFromScreen(const Vector2& screenPoint) {
    const auto* rect = RectTransform::Of(GetTransform());
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        return;
    }
    const Rect r = rect->GetRect();
    if (r.width <= 0) {
        return;
    }
    const float value = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    if (value == m_Value) {
        return;
    }
    m_Value = value;
    Show();
    onValueChanged.Invoke(m_Value);
}

void Slider::Show() {
    if (Image* fill = fillImage.Get()) {
        fill->SetFillAmount(m_Value);
    }
    if (RectTransform* h = handle.Get()) {
        h->SetAnchorMin({m_Value, h->GetAnchorMin().y});
        h->SetAnchorMax({m_Value, h->GetAnchorMax().y});
    }
}

} // namespace Engine
