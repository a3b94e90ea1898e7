#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Image;
class RectTransform;

// A horizontal slider over its own rectangle: pressing or dragging sets the value from the
// pointer's place (0 at the left edge, 1 at the right), the fill image shows it, and the
// handle rides at its end. onValueChanged is raised while the value moves; onRelease once
// the finger lifts, for whoever wants to keep the value then and not at every move.
class Slider : public ComponentT<Slider>, public IPointerEventHandler {
public:
    // Raised with the new value whenever it changes by a press or drag.
    UiEvent<float> onValueChanged;
    // Raised with the value when the pointer that moved it goes up.
    UiEvent<float> onRelease;
    bool interactable = true;
    // An image filled to the value (its fill amount), and an object placed at the fill's end.
    Ref<Image> fillImage;
    Ref<RectTransform> handle;

    float GetValue() const { return m_Value; }
    // Sets the value (clamped to [0, 1]) without raising onValueChanged.
    void SetValue(float value);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void Awake() override { Show(); }
    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const ObjectRemap& remap) override;

private:
    void SetFromScreen(const Vector2& screenPoint);
    void Show();

    float m_Value = 0;
    bool m_Held = false;
};

} // namespace Engine
