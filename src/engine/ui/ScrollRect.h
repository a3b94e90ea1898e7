#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class RectTransform;

// A scroll view: drags move the content rectangle inside the viewport, with inertia after
// release and an elastic pull back when the content is dragged past its ends. The content
// is a direct child of the viewport (the viewport is the scroll view itself when not set).
class ScrollRect : public ComponentT<ScrollRect>, public IPointerEventHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void LateUpdate() override;
    void OnDisable() override;
    // A copied scroll view drives its own copied content and viewport.
    void RemapReferences(const ObjectRemap& remap) override {
        remap.Apply(content);
        remap.Apply(viewport);
    }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic pull-back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the velocity left after one second.
    float decelerationRate = 0.135f;
    // Raised with the normalized position whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    RectTransform* GetViewport() const;
    const Vector2& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const Vector2& v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {0, 0}; }
    bool IsDragging() const { return m_Dragging; }

    // 0 at the left/bottom end, 1 at the right/top end of the scroll range, per axis.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    // Content and view bounds in the viewport's local space.
    void GetBounds(Rect& contentBounds, Rect& viewBounds) const;
    // How far the content must move to sit inside its limits, for a content move of `delta`.
    Vector2 CalculateOffset(const Vector2& delta) const;
    Vector2 GetContentPosition() const;
    void SetContentPosition(Vector2 position);
    bool LocalPoint(const Vector2& screen, Vector2& local) const;

    Vector2 m_Velocity{0, 0};
    Vector2 m_PointerStart{0, 0};
    Vector2 m_ContentStart{0, 0};
    Vector2 m_PrevPosition{0, 0};
    bool m_HasPrev = false;
    bool m_Dragging = false;
};

} // namespace Engine
