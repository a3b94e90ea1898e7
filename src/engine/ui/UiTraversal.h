#pragma once

#include "engine/ui/Rect.h"

#include <functional>

namespace Engine {

class Canvas;
class Graphic;

// What the walk knows about one graphic when it reaches it.
struct UiVisit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the sorting canvas it draws with
    float alpha = 1;            // canvas groups above, multiplied
    bool blocksRaycasts = true; // false under a group that lets the pointer through
    bool clipped = false;       // a mask applies
    Rect clip;                  // screen pixels, when clipped
};

// Walks every visible graphic of every canvas in draw order: canvases by sorting order (then
// enable order), inside a canvas depth first in hierarchy order. Nested canvases that
// override sorting are walked on their own turn. Lays out each canvas before walking it.
class UiTraversal {
public:
    static void Walk(const std::function<void(const UiVisit&)>& visitor);
    // A rectangle's screen-space bounds (pixels).
    static Rect ScreenBounds(const class RectTransform* rect);
};

} // namespace Engine
