#pragma once

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace Engine {

// A transform for UI elements: a rectangle placed relative to its parent rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own rectangle) and an offset.
//
// The local position stays the transform's own; the anchored position is the pivot's offset
// from the anchor reference point. When the parent rectangle changes size the anchored
// position is kept and the local position follows. Setters lay out the subtree at once;
// the UI pass lays every canvas out once per frame, which also catches reparenting and
// direct writes to the local position (tweens).
class RectTransform : public Transform {
public:
    // Bumped whenever a rectangle's anchors, pivot or size change anywhere, so that the UI
    // pass knows when rectangles it measured may have moved.
    static uint64_t GetLayoutStamp() { return LayoutStamp(); }
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    std::unique_ptr<Component> Clone() const override;
    bool IsRect() const override { return true; }
    // `t` as a rectangle, or null when it is a plain transform.
    static RectTransform* Of(Transform* t) {
        return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    const Vector2& GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& v);
    // Sets both anchors at once (one layout pass).
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& GetPivot() const { return m_Pivot; }
    void SetPivot(const Vector2& v);
    // Offset of the pivot from the anchor reference point, in the parent's units.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // The size minus the part given by the anchors' spread over the parent.
    const Vector2& GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& v);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (its origin is the pivot).
    Rect GetRect() const;
    // Width and height of the rectangle.
    Vector2 GetSize() const { return GetRect().Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Resizes along one axis keeping the anchors (changes the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Recomputes this rectangle and its local position from the parent, then the subtree.
    void ApplyLayout();
    // Lays out every rect-transform ancestor from the top down, then this subtree; for code
    // that needs exact results right after a reparent.
    void ApplyLayoutFromRoot();

    // The parent's rectangle, or an empty one at the origin when the parent is not a rect.
    Rect GetParentRect() const;

private:
    void ApplyLayoutSelf();
    void SyncAnchoredFromLocal();
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};

    // What the last layout wrote, to tell outside writes of the local position apart.
    Vector2 m_AppliedReference{0, 0};
    Vector2 m_AppliedLocal{0, 0};
    const Transform* m_AppliedParent = nullptr;
    bool m_FreshCopy = false;

    static uint64_t& LayoutStamp() {
        static uint64_t stamp = 1;
        return stamp;
    }
};

} // namespace Engine
