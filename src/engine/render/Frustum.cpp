#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    for (size_t i = 0; i < m_Planes.size(); ++i) {
        const float length = glm::length(Vector3(m_Planes[i]));
        m_UnitScale[i] = length > 0 ? 1.0f / length : 0.0f;
    }
}

template <class Side> bool Frustum::Decide(Side&& side, float& clearance) const {
    // The box is out when it lies wholly outside one plane: then it stays out while that plane
    // does not come nearer than it lies beyond; else it stays in while none does.
    float inside = std::numeric_limits<float>::infinity();
    float outside = -1;
    for (size_t i = 0; i < m_Planes.size(); ++i) {
        const float reach = side(&m_Planes[i][0]);
        const float distance = reach * m_UnitScale[i];
        if (reach < 0) {
            outside = std::max(outside, -distance);
        } else {
            inside = std::min(inside, distance);
        }
    }
    clearance = outside >= 0 ? outside : inside;
    return outside < 0;
}

bool Frustum::MayContain(const WorldBox& box, float& clearance) const {
    return Decide(
        [&box](const float* p) {
            float reach = 0;
            for (const float* axis : box.axes) {
                reach += std::abs(p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]);
            }
            return p[0] * box.center[0] + p[1] * box.center[1] + p[2] * box.center[2] + p[3] + reach;
        },
        clearance);
}

bool Frustum::MayContainSwept(const WorldBox& box, const Vector3& sweep, float margin,
                              float& clearance) const {
    return Decide(
        [&](const float* p) {
            const float start = p[0] * box.center[0] + p[1] * box.center[1] + p[2] * box.center[2] + p[3];
            const float end = start + p[0] * sweep.x + p[1] * sweep.y + p[2] * sweep.z;
            float reach = margin * std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (const float* axis : box.axes) {
                reach += std::abs(p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]);
            }
            return std::max(start, end) + reach;
        },
        clearance);
}

Frustum::WorldBox Frustum::Place(const Bounds& local, const Matrix4& localToWorld) {
    // Plain arithmetic rather than vector types: this runs for every renderer that moved, and
    // debug builds (the sanitizers' too) would pay a call for every small vector operation.
    const float* m = &localToWorld[0][0]; // column-major: m[column * 4 + row]
    WorldBox box;
    box.center[0] = m[12];
    box.center[1] = m[13];
    box.center[2] = m[14];
    for (int c = 0; c < 3; ++c) {
        const float mid = (local.min[c] + local.max[c]) * 0.5f;
        const float half = (local.max[c] - local.min[c]) * 0.5f * MARGIN;
        for (int r = 0; r < 3; ++r) {
            box.center[r] += m[c * 4 + r] * mid;
            box.axes[c][r] = m[c * 4 + r] * half;
        }
    }
    return box;
}

bool Frustum::MayContain(const WorldBox& box) const {
    const float* center = box.center;
    for (const Vector4& plane : m_Planes) {
        const float* p = &plane[0];
        const float distance = p[0] * center[0] + p[1] * center[1] + p[2] * center[2] + p[3];
        // A centre on the inner side keeps the box whatever its size; most boxes end here.
        if (distance >= 0) {
            continue;
        }
        float reach = 0;
        for (const float* axis : box.axes) {
            reach += std::abs(p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]);
        }
        if (distance + reach < 0) {
            return false;
        }
    }
    return true;
}

bool Frustum::MayContainSwept(const WorldBox& box, const Vector3& sweep, float margin) const {
    for (const Vector4& plane : m_Planes) {
        const float* p = &plane[0];
        const float start = p[0] * box.center[0] + p[1] * box.center[1] + p[2] * box.center[2] + p[3];
        const float end = start + p[0] * sweep.x + p[1] * sweep.y + p[2] * sweep.z;
        // Either end on the inner side keeps the box on this plane's side.
        if (std::max(start, end) >= 0) {
            continue;
        }
        float reach = margin * std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (const float* axis : box.axes) {
            reach += std::abs(p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]);
        }
        if (std::max(start, end) + reach < 0) {
            return false;
        }
    }
    return true;
}

float Frustum::Bottom(const Bounds& local, const Matrix4& localToWorld) {
    // Place's centre and half-extents, their heights only: this runs for every instance of the
    // floor's Graphics draws in sight, a frame.
    const float* m = &localToWorld[0][0];
    float center = m[13];
    float reach = 0;
    for (int c = 0; c < 3; ++c) {
        const float mid = (local.min[c] + local.max[c]) * 0.5f;
        const float half = (local.max[c] - local.min[c]) * 0.5f * MARGIN;
        center += m[c * 4 + 1] * mid;
        reach += std::abs(m[c * 4 + 1] * half);
    }
    return center - reach;
}

float Frustum::Bottom(const WorldBox& box) {
    return box.center[1] - (std::abs(box.axes[0][1]) + std::abs(box.axes[1][1]) + std::abs(box.axes[2][1]));
}

} // namespace Engine
