/*
 * Maps a screen point into a rectangle's local space by following z to the rectangle's plane, so
 * tilted rectangles work as well as flat ones.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    if (!rect) {
        return false;
    }
    // Overlay canvases live in screen pixels: cast a ray along z onto the rectangle's plane.
    const Matrix4& m = rect->GetLocalToWorldMatrix();
    const Vector3 origin(m[3]);
    const Vector3 normal = glm::normalize(glm::cross(Vector3(m[0]), Vector3(m[1])));
    // Seen edge-on, the plane runs along the ray and the division below would blow up; localPoint
    // is left untouched.
    if (std::abs(normal.z) < 1e-6f) {
        return false;
    }
    const Vector3 start(screenPoint, 0);
    // For an unrotated rectangle at z 5 the normal is (0, 0, 1), so t is 5.
    const float t = glm::dot(origin - start, normal) / normal.z;
    const Vector3 hit = start + Vector3(0, 0, t);
    localPoint = Vector2(rect->InverseTransformPoint(hit));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const Vector2& screenPoint) {
    Vector2 local;
    // The order matters: local is set only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->GetRect().Contains(local);
}

} // namespace Engine
