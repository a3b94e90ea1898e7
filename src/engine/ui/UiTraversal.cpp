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
    // Rectangles that don't overlap give a zero size, not a negative one: x ranges 0 to 10 and 20
    // to 30 give lo 20, hi 10 and width 0.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// Adds what sits on `o` to the chain (enabled or not: that is read when evaluating); returns
// how many of each were added.
std::pair<int, int> Push(const GameObject* o, UiNodes& out) {
    std::pair<int, int> added{0, 0};
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        out.chainGroups.emplace_back(g);
        added.first = 1;
    }
    if (auto* m = o->GetComponent<RectMask2D>(); m && RectTransform::Of(o->GetTransform())) {
        out.chainMasks.emplace_back(m);
        added.second = 1;
    }
    return added;
}

void CollectObject(const GameObject* o, Canvas* canvas, UiNodes& out) {
    const auto added = Push(o, out);
    for (const auto& c : o->GetAllComponents()) {
        if (c->IsGraphic()) {
            UiNode node;
            node.graphic = static_cast<Graphic*>(c.get());
            node.canvas = canvas;
            node.groupFirst = static_cast<uint32_t>(out.groups.size());
            node.groupCount = static_cast<uint32_t>(out.chainGroups.size());
            out.groups.insert(out.groups.end(), out.chainGroups.begin(), out.chainGroups.end());
            node.maskFirst = static_cast<uint32_t>(out.masks.size());
            node.maskCount = static_cast<uint32_t>(out.chainMasks.size());
            out.masks.insert(out.masks.end(), out.chainMasks.begin(), out.chainMasks.end());
            out.nodes.push_back(node);
        }
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i) {
        const GameObject* child = o->GetChild(i);
        // A nested canvas that sorts on its own is walked on its own turn.
        if (const Canvas* nested = child->GetComponent<Canvas>();
            nested && nested->IsEnabled() && nested->overrideSorting) {
            continue;
        }
        CollectObject(child, canvas, out);
    }
    out.chainGroups.resize(out.chainGroups.size() - static_cast<size_t>(added.first));
    out.chainMasks.resize(out.chainMasks.size() - static_cast<size_t>(added.second));
}

} // namespace

Rect UiTraversal::ScreenBounds(const RectTransform* rect) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // A rotated rectangle gets the upright box around its corners: a square of 100 turned by 45
    // degrees gives a box about 141 wide.
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiTraversal::Collect(UiNodes& out) {
    out.Clear();
    Canvas::GetCanvasesInDrawOrder(out.canvases);
    for (Canvas* c : out.canvases) {
        if (c->IsRootCanvas()) {
            c->Refresh();
        }
    }
    for (Canvas* c : out.canvases) {
        // The groups and masks above a sorting canvas count for it too.
        out.above.clear();
        for (const GameObject* o = c->GetGameObject()->GetParent(); o; o = o->GetParent()) {
            out.above.push_back(o);
        }
        out.chainGroups.clear();
        out.chainMasks.clear();
        for (auto it = out.above.rbegin(); it != out.above.rend(); ++it) {
            Push(*it, out);
        }
        CollectObject(c->GetGameObject(), c, out);
    }
}

UiVisit UiTraversal::Evaluate(const UiNodes& nodes, const UiNode& node) {
    UiVisit v;
    v.canvas = node.canvas;
    Graphic* graphic = node.graphic.Get();
    if (!graphic || !graphic->IsActiveAndEnabled()) {
        return v;
    }
    v.graphic = graphic;
    for (uint32_t i = 0; i < node.groupCount; ++i) {
        const CanvasGroup* g = nodes.groups[node.groupFirst + i].Get();
        if (!g || !g->IsActiveAndEnabled()) {
            continue;
        }
        v.alpha = g->ignoreParentGroups ? g->GetAlpha() : v.alpha * g->GetAlpha();
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    for (uint32_t i = 0; i < node.maskCount; ++i) {
        const RectMask2D* m = nodes.masks[node.maskFirst + i].Get();
        if (!m || !m->IsActiveAndEnabled()) {
            continue;
        }
        const Rect bounds = ScreenBounds(static_cast<const RectTransform*>(m->GetTransform()));
        v.clip = v.clipped ? Intersect(v.clip, bounds) : bounds;
        v.clipped = true;
    }
    return v;
}

} // namespace Engine
