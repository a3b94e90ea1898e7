#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

namespace {

Vector4 Row(const Matrix4& m, int i) {
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

// Boxes are grown by this share before the test, so that rounding never drops a box whose edge
// just touches the view.
constexpr float MARGIN = 1.01f;

} // namespace

Frustum::Frustum(const Matrix4& worldToClip) {
    const Vector4 w = Row(worldToClip, 3);
    for (int i = 0; i < 3; ++i) {
        const Vector4 r = Row(worldToClip, i);
        m_Planes[static_cast<size_t>(i * 2)] = w + r;
        m_Planes[static_cast<size_t>(i * 2 + 1)] = w - r;
    }
}

bool Frustum::MayContain(const Bounds& local, const Matrix4& localToWorld) const {
    const Vector3 center = Vector3(localToWorld * Vector4(local.Center(), 1));
    const Vector3 half = local.Size() * (0.5f * MARGIN);
    const Vector3 axisX = Vector3(localToWorld[0]) * half.x;
    const Vector3 axisY = Vector3(localToWorld[1]) * half.y;
    const Vector3 axisZ = Vector3(localToWorld[2]) * half.z;
    for (const Vector4& plane : m_Planes) {
        const Vector3 n(plane);
        const float reach =
            std::abs(glm::dot(n, axisX)) + std::abs(glm::dot(n, axisY)) + std::abs(glm::dot(n, axisZ));
        if (glm::dot(n, center) + plane.w + reach < 0) {
            return false;
        }
    }
    return true;
}

} // namespace Engine
