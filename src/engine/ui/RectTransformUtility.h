#pragma once

#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

// Conversions between screen points and rectangles on overlay canvases.
class RectTransformUtility {
public:
    // The screen point (pixels, origin bottom-left) in `rect`'s local space, on the plane of the
    // rectangle. False when the rectangle is seen edge-on and no point exists.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    // True when the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint);
};

} // namespace Engine
