/*
 * Implements the engine's rotation, stepping and rounding helpers on top of glm. Angles come in
 * and go out in degrees and are converted to radians only around the trigonometric calls. Cosines
 * are limited to their valid range before acos, because float rounding can push them slightly past
 * 1 and give NaN. The functions keep no state between calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math {

// The axis may have any length except zero, since it is normalised here.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis));
}

Quaternion EulerToQuaternion(const Vector3& degrees) {
    // z first, then x, then y: q = qy * qx * qz
    return AngleAxis(degrees.y, UP) * AngleAxis(degrees.x, RIGHT) * AngleAxis(degrees.z, FORWARD);
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn snap to 0,
// which also catches a tiny negative whose sum with 360 rounds to 360 itself.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    if (r >= 360.0f - 1e-4f) {
        r = 0;
    }
    return r;
}
} // namespace

Vector3 QuaternionToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; read the angles back from the rotated basis.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields only -90 to 90 degrees, so other x values return as an equivalent triple: (100,
    // 0, 0) reads back as (80, 180, 180).
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the z turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90 only y - z matters, so (90, 30, 10) reads back as (90, 20, 0). At x = -90
        // it is the sum y + z.
        z = 0;
    }
    return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return Identity();
    }
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // The cross product vanishes when up is zero or parallel to f. The substitute is UP, or
    // FORWARD when f itself is nearly vertical, so r can still be normalised.
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(std::abs(f.y) < 0.99f ? UP : FORWARD, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) {
        return 0;
    }
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * RAD2DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // Turning from FORWARD to RIGHT about UP gives +90, and the reverse gives -90. A zero dot
    // product counts as positive.
    return glm::dot(axis, c) < 0 ? -angle : angle;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = glm::length(d);
    // Returning the target itself avoids overshoot, and the zero test prevents a division by zero
    // when maxDelta is negative.
    if (dist <= maxDelta || dist == 0) {
        return target;
    }
    return current + d / dist * maxDelta;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
    // shorter way.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = 2.0f * std::acos(d) * RAD2DEG;
    if (angle <= 1e-4f) {
        return to;
    }
    // For rotations 90 degrees apart and a limit of 30, t is 1/3; the cap at 1 stops at the
    // target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation * scale, so a point is scaled first, then
    // rotated, then moved.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

} // namespace Engine::Math
