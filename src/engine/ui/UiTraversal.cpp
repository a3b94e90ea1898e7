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

// The chain of groups and masks above the object being walked (top first).
struct Chain {
    std::vector<const CanvasGroup*> groups;
    std::vector<const RectMask2D*> masks;
};

// Adds what sits on `o` to the chain; returns how many of each were added.
std::pair<int, int> Push(const GameObject* o, Chain& chain) {
    std::pair<int, int> added{0, 0};
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
        chain.groups.push_back(g);
        added.first = 1;
    }
    if (const auto* m = o->GetComponent<RectMask2D>(); m && m->IsEnabled()) {
        if (RectTransform::Of(o->GetTransform())) {
            chain.masks.push_back(m);
            added.second = 1;
        }
    }
    return added;
}

void CollectObject(const GameObject* o, Canvas* canvas, Chain& chain, UiNodes& out) {
    const auto added = Push(o, chain);
    for (const auto& c : o->GetAllComponents()) {
        auto* g = c->IsGraphic() ? static_cast<Graphic*>(c.get()) : nullptr;
        if (g && g->IsEnabled()) {
            UiNode node;
            node.graphic = g;
            node.canvas = canvas;
            node.groupFirst = static_cast<uint32_t>(out.groups.size());
            node.groupCount = static_cast<uint32_t>(chain.groups.size());
            out.groups.insert(out.groups.end(), chain.groups.begin(), chain.groups.end());
            node.maskFirst = static_cast<uint32_t>(out.masks.size());
            node.maskCount = static_cast<uint32_t>(chain.masks.size());
            out.masks.insert(out.masks.end(), chain.masks.begin(), chain.masks.end());
            out.nodes.push_back(node);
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
        CollectObject(child, canvas, chain, out);
    }
    chain.groups.resize(chain.groups.size() - static_cast<size_t>(added.first));
    chain.masks.resize(chain.masks.size() - static_cast<size_t>(added.second));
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

void UiTraversal::Collect(UiNodes& out) {
    out.Clear();
    const std::vector<Canvas*> canvases = Canvas::GetCanvasesInDrawOrder();
    for (Canvas* c : canvases) {
        if (c->IsRootCanvas()) {
            c->Refresh();
        }
    }
    Chain chain;
    for (Canvas* c : canvases) {
        // The groups and masks above a sorting canvas count for it too.
        std::vector<const GameObject*> above;
        for (const GameObject* o = c->GetGameObject()->GetParent(); o; o = o->GetParent()) {
            above.push_back(o);
        }
        chain.groups.clear();
        chain.masks.clear();
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            Push(*it, chain);
        }
        CollectObject(c->GetGameObject(), c, chain, out);
    }
}

UiVisit UiTraversal::Evaluate(const UiNodes& nodes, const UiNode& node) {
    UiVisit v;
    v.graphic = node.graphic;
    v.canvas = node.canvas;
    for (uint32_t i = 0; i < node.groupCount; ++i) {
        const CanvasGroup* g = nodes.groups[node.groupFirst + i];
        v.alpha = g->ignoreParentGroups ? g->GetAlpha() : v.alpha * g->GetAlpha();
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    for (uint32_t i = 0; i < node.maskCount; ++i) {
        const auto* rt = static_cast<const RectTransform*>(nodes.masks[node.maskFirst + i]->GetTransform());
        const Rect bounds = ScreenBounds(rt);
        v.clip = v.clipped ? Intersect(v.clip, bounds) : bounds;
        v.clipped = true;
    }
    return v;
}

void UiTraversal::Walk(const std::function<void(const UiVisit&)>& visitor) {
    UiNodes nodes;
    Collect(nodes);
    for (const UiNode& node : nodes.nodes) {
        visitor(Evaluate(nodes, node));
    }
}

} // namespace Engine
