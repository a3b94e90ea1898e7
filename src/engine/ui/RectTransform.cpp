#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {

// A copy has no applied parent yet; the fresh flag keeps its first sync from taking that for a
// reparent and recomputing the copied offset.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), m_AnchorMin(other.m_AnchorMin), m_AnchorMax(other.m_AnchorMax),
      m_Pivot(other.m_Pivot), m_AnchoredPosition(other.GetAnchoredPosition()), m_SizeDelta(other.m_SizeDelta),
      m_AppliedReference(other.m_AppliedReference), m_AppliedLocal(other.m_AppliedLocal), m_FreshCopy(true) {}

std::unique_ptr<Component> RectTransform::Clone() const {
    return std::make_unique<RectTransform>(*this);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    SetAnchors(v, m_AnchorMax);
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    SetAnchors(m_AnchorMin, v);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min != m_AnchorMin || max != m_AnchorMax) {
        ++LayoutStamp();
    }
    SyncAnchoredFromLocal();
    m_AnchorMin = min;
    m_AnchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v != m_Pivot) {
        ++LayoutStamp();
    }
    SyncAnchoredFromLocal();
    m_Pivot = v;
    ApplyLayout();
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector2 local(GetLocalPosition());
    // The local position was written directly since the last layout: with reference 50 and applied
    // local 60, a write of 80 gives 30, not the stored 10.
    if (local != m_AppliedLocal) {
        return local - m_AppliedReference;
    }
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    SyncAnchoredFromLocal();
    m_AnchoredPosition = v;
    // The size is unchanged, so the children's local positions still hold and the subtree needs no
    // pass.
    ApplyLayoutSelf();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v != m_SizeDelta) {
        ++LayoutStamp();
    }
    SyncAnchoredFromLocal();
    m_SizeDelta = v;
    ApplyLayout();
}

Vector2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - m_SizeDelta * m_Pivot;
}

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + m_SizeDelta * (Vector2(1, 1) - m_Pivot);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    ++LayoutStamp();
    const Vector2 offset = v - GetOffsetMin();
    SyncAnchoredFromLocal();
    // At size 100, pivot 0.5 and offset 0, raising the minimum from -50 to -30 gives size 80 and
    // offset 10, so the maximum stays at 50.
    m_SizeDelta -= offset;
    m_AnchoredPosition += offset * (Vector2(1, 1) - m_Pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    ++LayoutStamp();
    const Vector2 offset = v - GetOffsetMax();
    SyncAnchoredFromLocal();
    m_SizeDelta += offset;
    // Shifting the pivot by its own fraction of the growth holds the lower-left corner still.
    m_AnchoredPosition += offset * m_Pivot;
    ApplyLayout();
}

Rect RectTransform::GetParentRect() const {
    if (const auto* parent = RectTransform::Of(GetParent())) {
        return parent->GetRect();
    }
    return {};
}

Rect RectTransform::GetRect() const {
    const Rect parent = GetParentRect();
    // Anchors 0 and 1 across an 800 wide parent with a size delta of -20 give 780; pivot 0.5 then
    // puts x at -390.
    const Vector2 size = (m_AnchorMax - m_AnchorMin) * parent.Size() + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Matrix4& m = GetLocalToWorldMatrix();
    const Vector2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vector3(m * Vector4(local[i], 0, 1));
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = GetParentRect();
    Vector2 delta = m_SizeDelta;
    // Solves the size formula in GetRect for the delta.
    delta[i] = size - parent.Size()[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(delta);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 lo = parent.Min() + m_AnchorMin * parent.Size();
    const Vector2 hi = parent.Min() + m_AnchorMax * parent.Size();
    // With a parent from -400 to 400, anchors 0 and 1 and pivot 0.25, the reference lies at -200.
    return lo + (hi - lo) * m_Pivot;
}

void RectTransform::SyncAnchoredFromLocal() {
    const Vector2 local(GetLocalPosition());
    if (GetParent() != m_AppliedParent && !m_FreshCopy) {
        // Reparented: keep where it is now, relative to the new parent.
        m_AnchoredPosition = local - AnchorReference(GetParentRect());
    } else if (local != m_AppliedLocal) {
        m_AnchoredPosition = local - m_AppliedReference;
    }
    m_AppliedParent = GetParent();
    m_FreshCopy = false;
}

void RectTransform::ApplyLayoutSelf() {
    SyncAnchoredFromLocal();
    const Vector2 reference = AnchorReference(GetParentRect());
    m_AppliedReference = reference;
    m_AppliedLocal = reference + m_AnchoredPosition;
    const Vector3& p = GetLocalPosition();
    if (p.x != m_AppliedLocal.x || p.y != m_AppliedLocal.y) {
        SetLocalPosition({m_AppliedLocal.x, m_AppliedLocal.y, p.z});
    }
}

void RectTransform::ApplyLayout() {
    ApplyLayoutSelf();
    for (size_t i = 0; i < GetChildCount(); ++i) {
        if (auto* child = RectTransform::Of(GetChild(i))) {
            child->ApplyLayout();
        }
    }
}

void RectTransform::ApplyLayoutFromRoot() {
    std::vector<RectTransform*> chain;
    for (Transform* t = GetParent(); t; t = t->GetParent()) {
        auto* r = RectTransform::Of(t);
        if (!r) {
            break;
        }
        chain.push_back(r);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->ApplyLayoutSelf();
    }
    ApplyLayout();
}

} // namespace Engine
