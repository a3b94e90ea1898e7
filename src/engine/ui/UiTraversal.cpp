#include "engine/ui/UiTraversal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.Min(), b.Min());
    const Vector2 hi = glm::min(a.Max(), b.Max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

struct WalkState {
    Canvas* canvas = nullptr;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void ApplyObject(const GameObject* o, WalkState& s) {
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
        s.alpha = g->ignoreParentGroups ? g->GetAlpha() : s.alpha * g->GetAlpha();
        s.blocks = s.blocks && g->blocksRaycasts;
    }
    if (const auto* m = o->GetComponent<RectMask2D>(); m && m->IsEnabled()) {
        if (const auto* rt = dynamic_cast<const RectTransform*>(o->GetTransform())) {
            const Rect bounds = UiTraversal::ScreenBounds(rt);
            s.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
            s.clipped = true;
        }
    }
}

void WalkObject(const GameObject* o, WalkState s, const std::function<void(const UiVisit&)>& visitor) {
    ApplyObject(o, s);
    for (const auto& c : o->GetAllComponents()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->IsEnabled()) {
            visitor(UiVisit{g, s.canvas, s.alpha, s.blocks, s.clipped, s.clip});
        }
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i) {
        const GameObject* child = o->GetChild(i);
        if (!child->IsActiveSelf()) {
            continue;
        }
        if (const Canvas* nested = child->GetComponent<Canvas>();
            nested && nested->IsEnabled() && nested->overrideSorting) {
            continue;
        }
        WalkObject(child, s, visitor);
    }
}

// The groups and masks above a sorting canvas.
WalkState Inherited(Canvas* canvas) {
    WalkState s;
    s.canvas = canvas;
    std::vector<const GameObject*> above;
    for (const GameObject* o = canvas->GetGameObject()->GetParent(); o; o = o->GetParent()) {
        above.push_back(o);
    }
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        ApplyObject(*it, s);
    }
    return s;
}

} // namespace

Rect UiTraversal::ScreenBounds(const RectTransform* rect) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiTraversal::Walk(const std::function<void(const UiVisit&)>& visitor) {
    const std::vector<Canvas*> canvases = Canvas::GetCanvasesInDrawOrder();
    for (Canvas* c : canvases) {
        if (c->IsRootCanvas()) {
            c->Refresh();
        }
    }
    for (Canvas* c : canvases) {
        WalkObject(c->GetGameObject(), Inherited(c), visitor);
    }
}

} // namespace Engine
