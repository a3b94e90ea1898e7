#pragma once

// Vector and rotation types of the engine: x east, y up, z north (forward), left-handed,
// rotations as unit quaternions, angles in degrees at the API.
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {

inline constexpr float DEG2RAD = 0.017453292519943295f;
inline constexpr float RAD2DEG = 57.29577951308232f;
// 2π as a float (a full turn in radians).
inline constexpr float TWO_PI = 6.2831855f;

inline const Vector3 RIGHT{1, 0, 0};
inline const Vector3 UP{0, 1, 0};
inline const Vector3 FORWARD{0, 0, 1};

// The identity rotation (glm's quat constructor takes w first).
inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

// Rotation by Euler angles in degrees, applied z first, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& q);
// Rotation by `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = UP);
// Angle in degrees between two directions.
float Angle(const Vector3& from, const Vector3& to);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Spherical interpolation between two rotations, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Rotates `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Square of the distance between two points.
inline float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}
// Square of the distance between two points seen from above (height left out).
inline float GroundDistanceSqr(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}
float Clamp01(float v);
float Lerp(float a, float b, float t);
// Rounds to the nearest integer, halves to the even neighbour.
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
// Translation, rotation and scale as one matrix.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// Bit for bit the same (so -0 and 0 differ, and a value set again as it was is seen as such).
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace Math
} // namespace Engine
