#include "engine/render/Spin.h"

#include <cmath>

namespace Engine {

Quaternion Spin::TurnAt(float time) const {
    return glm::angleAxis(AngleAt(time), Math::UP);
}

Matrix4 Spin::Apply(const Matrix4& matrix, float time) const {
    if (!IsOn()) {
        return matrix;
    }
    const float angle = AngleAt(time);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 turned = matrix;
    for (int column = 0; column < 3; ++column) {
        const float x = matrix[column][0];
        const float z = matrix[column][2];
        turned[column][0] = c * x + s * z;
        turned[column][2] = c * z - s * x;
    }
    return turned;
}

Frustum::WorldBox Spin::Sweep(const Frustum::WorldBox& box, const Matrix4& matrix) {
    // The box turns about the vertical line through the origin: at any angle it stays within
    // the upright cylinder around that line that holds its corners.
    float ex = 0, ey = 0, ez = 0;
    for (const auto& axis : box.axes) {
        ex += std::abs(axis[0]);
        ey += std::abs(axis[1]);
        ez += std::abs(axis[2]);
    }
    const float dx = box.center[0] - matrix[3][0];
    const float dz = box.center[2] - matrix[3][2];
    const float radius = std::sqrt(dx * dx + dz * dz) + std::sqrt(ex * ex + ez * ez);
    Frustum::WorldBox swept;
    swept.center[0] = matrix[3][0];
    swept.center[1] = box.center[1];
    swept.center[2] = matrix[3][2];
    swept.axes[0][0] = radius;
    swept.axes[1][1] = ey;
    swept.axes[2][2] = radius;
    return swept;
}

} // namespace Engine
