/*
 * Hit-tests the UI at a screen point and passes pointer events up the parent chain. RaycastAll
 * uses the traversal that sets draw order, so its first hit is the graphic drawn last. FindHandler
 * and Execute share ForEachHandler, the one to look for an object that takes the event and the
 * other to deliver it.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

std::vector<Graphic*> UiRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<Graphic*> hits;
    UiTraversal::Walk([&](const UiVisit& v) {
        Graphic* g = v.graphic;
        if (!g->raycastTarget || !v.blocksRaycasts) {
            return;
        }
        if (v.clipped && !v.clip.Contains(screenPoint)) {
            return;
        }
        const RectTransform* rt = g->GetRectTransform();
        if (!rt) {
            return;
        }
        const Vector3 local = rt->InverseTransformPoint(Vector3(screenPoint, 0));
        if (g->HitTest(Vector2(local))) {
            hits.push_back(g);
        }
    });
    // The walk collected hits in draw order, so A, B, C come back as C, B, A and Raycast can take
    // the front one.
    return {hits.rbegin(), hits.rend()};
}

Graphic* UiRaycaster::Raycast(const Vector2& screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

namespace {

template <class F> bool ForEachHandler(GameObject* o, PointerEventType type, F&& f) {
    bool any = false;
    // The pointers are copied out first because a handler may add components while it runs, which
    // would upset a loop over the object's own list.
    std::vector<Component*> components;
    for (const auto& c : o->GetAllComponents()) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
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
