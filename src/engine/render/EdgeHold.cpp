#include "engine/render/EdgeHold.h"

#include <algorithm>
#include <cmath>

namespace Engine {

EdgeHold HoldAtEdge(Vector3 point, Vector2 offset, const EdgeMargins& margins, Vector2 pixels) {
    if (point.z < 0) {
        // Behind the camera: the point lies the other way round.
        point = {1.0f - point.x, 1.0f - point.y, -point.z};
    }
    const auto hold = [](float wanted, float lo, float hi) {
        return std::clamp(wanted, std::min(lo, 0.5f), std::max(hi, 0.5f));
    };
    EdgeHold out;
    out.held = {hold(point.x + offset.x, margins.lo.x, margins.hi.x),
                hold(point.y + offset.y, margins.lo.y, margins.hi.y)};
    out.inside = point.x >= margins.seenLo.x && point.x <= margins.seenHi.x && point.y >= margins.seenLo.y &&
                 point.y <= margins.seenHi.y;
    if (!out.inside) {
        const Vector2 d{(point.x - out.held.x) * pixels.x, (point.y - out.held.y) * pixels.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len > 1e-3f) {
            out.way = d / len;
        }
    }
    return out;
}

} // namespace Engine
