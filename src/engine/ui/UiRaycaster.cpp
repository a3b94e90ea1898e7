#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

#include <array>

namespace Engine {

namespace {

bool Hits(const UiVisit& v, const Vector2& screenPoint) {
    const Graphic* g = v.graphic;
    if (!g->raycastTarget || !v.blocksRaycasts) {
        return false;
    }
    if (v.clipped && !v.clip.Contains(screenPoint)) {
        return false;
    }
    const RectTransform* rt = g->GetRectTransform();
    if (!rt) {
        return false;
    }
    const Vector3 local = rt->InverseTransformPoint(Vector3(screenPoint, 0));
    return g->HitTest(Vector2(local));
}

} // namespace

std::vector<Graphic*> UiRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<Graphic*> hits;
    UiNodes nodes;
    UiTraversal::Walk(nodes, [&](const UiVisit& v) {
        if (Hits(v, screenPoint)) {
            hits.push_back(v.graphic);
        }
    });
    return {hits.rbegin(), hits.rend()};
}

Graphic* UiRaycaster::Raycast(const Vector2& screenPoint) {
    UiNodes nodes;
    return Raycast(screenPoint, nodes);
}

Graphic* UiRaycaster::Raycast(const Vector2& screenPoint, UiNodes& scratch) {
    // The last hit in draw order is the topmost.
    Graphic* top = nullptr;
    UiTraversal::Walk(scratch, [&](const UiVisit& v) {
        if (Hits(v, screenPoint)) {
            top = v.graphic;
        }
    });
    return top;
}

namespace {

template <class F> bool ForEachHandler(GameObject* o, PointerEventType type, F&& f) {
    bool any = false;
    // A copy of the list, as a handler may add components: on the stack for the usual few.
    constexpr size_t ON_STACK = 16;
    std::array<Component*, ON_STACK> few{};
    std::vector<Component*> many;
    const auto& all = o->GetAllComponents();
    Component** components = few.data();
    if (all.size() > ON_STACK) {
        many.resize(all.size());
        components = many.data();
    }
    const size_t count = all.size();
    for (size_t i = 0; i < count; ++i) {
        components[i] = all[i].get();
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        auto* h = dynamic_cast<IPointerEventHandler*>(c);
        if (h && c->IsActiveAndEnabled() && h->HandlesPointerEvent(type)) {
            any = true;
            f(*h);
        }
    }
    return any;
}

} // namespace

GameObject* UiRaycaster::FindHandler(GameObject* start, PointerEventType type) {
    for (GameObject* o = start; o; o = o->GetParent()) {
        // An empty callback makes this a plain query under the same test that delivery uses:
        // active, enabled and handling this type.
        if (ForEachHandler(o, type, [](IPointerEventHandler&) {})) {
            return o;
        }
    }
    return nullptr;
}

GameObject* UiRaycaster::Execute(GameObject* start, PointerEventType type, PointerEventData& data) {
    GameObject* target = FindHandler(start, type);
    if (target) {
        Ref<GameObject> keep(target);
        ForEachHandler(target, type, [&](IPointerEventHandler& h) {
            if (keep.IsValid()) {
                h.OnPointerEvent(type, data);
            }
        });
    }
    return target;
}

} // namespace Engine
