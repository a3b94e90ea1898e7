#pragma once

#include "engine/ui/Rect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class RectTransform;

// What the walk knows about one graphic when it reaches it.
struct UiVisit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the sorting canvas it draws with
    float alpha = 1;            // canvas groups above, multiplied
    bool blocksRaycasts = true; // false under a group that lets the pointer through
    bool clipped = false;       // a mask applies
    Rect clip;                  // screen pixels, when clipped
};

// One visible graphic in draw order with what lies above it: the groups and masks that
// affect it, as ranges of UiNodes' shared lists (top first). Valid until the hierarchy changes.
struct UiNode {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    uint32_t groupFirst = 0, groupCount = 0;
    uint32_t maskFirst = 0, maskCount = 0;
};

// The graphics of every canvas in draw order, gathered once after the hierarchy changed.
struct UiNodes {
    std::vector<UiNode> nodes;
    std::vector<const CanvasGroup*> groups;
    std::vector<const RectMask2D*> masks;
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
    static void Walk(const std::function<void(const UiVisit&)>& visitor);
    // Gathers the nodes (clears `out` first); lays out each root canvas first.
    static void Collect(UiNodes& out);
    // A node's alpha, raycast blocking and clip as they stand now.
    static UiVisit Evaluate(const UiNodes& nodes, const UiNode& node);
    // A rectangle's screen-space bounds (pixels).
    static Rect ScreenBounds(const RectTransform* rect);
};

} // namespace Engine
