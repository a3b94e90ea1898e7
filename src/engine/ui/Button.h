#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Graphic;

// A clickable widget: tints its target graphic while pressed or disabled and raises
// onClick when the pointer goes down and up on it without dragging away.
class Button : public ComponentT<Button>, public IPointerEventHandler {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    // A copied button tints its own copied graphic.
    void RemapReferences(const ObjectRemap& remap) override { remap.Apply(targetGraphic); }

    // Raised on every click while interactable.
    UiEvent<> onClick;
    bool interactable = true;
    // The graphic that takes the tint (its own object's graphic when not set).
    Ref<Graphic> targetGraphic;
    Vector4 normalColor{1, 1, 1, 1};
    Vector4 pressedColor{0.784f, 0.784f, 0.784f, 1};
    Vector4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Interactable itself and not under a group that locks interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    void ApplyTint();
    bool m_Pressed = false;
    mutable CanvasGroupChain m_Groups; // asked every frame by the tint
};

} // namespace Engine
