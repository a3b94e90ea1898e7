#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;

// What the walk knows about one graphic when it reaches it.
struct UiVisit {
    Graphic* graphic = nullptr; // null when it draws nothing now (gone, disabled, inactive)
    Canvas* canvas = nullptr;   // the sorting canvas it draws with
    float alpha = 1;            // canvas groups above, multiplied
    bool blocksRaycasts = true; // false under a group that lets the pointer through
    bool clipped = false;       // a mask applies
    Rect clip;                  // screen pixels, when clipped
};

// One graphic in draw order with what lies above it: the groups and masks that may affect
// it, as ranges of UiNodes' shared lists (top first). Graphics of inactive objects and
// disabled ones are gathered too, so that showing or hiding one needs no new gathering:
// whether it draws is read from it each time. Valid until the hierarchy's shape changes.
struct UiNode {
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr;
    uint32_t groupFirst = 0, groupCount = 0;
    uint32_t maskFirst = 0, maskCount = 0;
};

// The graphics of every canvas in draw order, gathered once after the hierarchy changed,
// with the walk's own lists: kept, so that gathering again allocates nothing once they grew.
struct UiNodes {
    std::vector<UiNode> nodes;
    std::vector<Ref<CanvasGroup>> groups;
    std::vector<Ref<RectMask2D>> masks;
    // The walk's scratch.
    std::vector<Canvas*> canvases;
    std::vector<const GameObject*> above;
    std::vector<Ref<CanvasGroup>> chainGroups;
    std::vector<Ref<RectMask2D>> chainMasks;
    void Clear() {
        nodes.clear();
        groups.clear();
        masks.clear();
    }
};

// Walks every visible graphic of every canvas in draw order: canvases by sorting order (then
// enable order), inside a canvas depth first in hierarchy order. Nested canvases that
// override sorting are walked on their own turn. Lays out each canvas before walking it.
class UiTraversal {
public:
    // Calls `visitor(const UiVisit&)` for every graphic that draws now, gathering into `nodes`.
    template <class Visitor> static void Walk(UiNodes& nodes, Visitor&& visitor) {
        Collect(nodes);
        for (const UiNode& node : nodes.nodes) {
            if (const UiVisit v = Evaluate(nodes, node); v.graphic) {
                visitor(v);
            }
        }
    }
    // Gathers the nodes (clears `out` first); lays out each root canvas first.
    static void Collect(UiNodes& out);
    // A node's graphic (null when it draws nothing now), alpha, raycast blocking and clip as
    // they stand now.
    static UiVisit Evaluate(const UiNodes& nodes, const UiNode& node);
    // A rectangle's screen-space bounds (pixels).
    static Rect ScreenBounds(const RectTransform* rect);
};

} // namespace Engine
