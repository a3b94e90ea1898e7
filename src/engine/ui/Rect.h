#pragma once

#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned rectangle: the corner with the smallest x and y, and the size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Corner with the smallest coordinates.
    Vector2 Min() const { return {x, y}; }
    // Corner with the largest coordinates.
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // True when p lies inside or on the edge.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine
