#pragma once

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"

namespace Engine {

// A steady turn about the world's up axis through an instance's origin, worked out by the
// shaders from the frame's time: an object that only spins costs a frame nothing. An instance
// whose rate is 0 is drawn as its matrix places it.
struct Spin {
    float radiansPerSecond = 0;
    float since = 0; // scaled game time, in seconds, when the turn was 0

    bool IsOn() const { return radiansPerSecond != 0; }
    bool operator==(const Spin&) const = default;
    // The angle turned by `time`, as the shaders work it out.
    float AngleAt(float time) const { return radiansPerSecond * (time - since); }
    // The turn by `time`, to apply before the instance's world rotation.
    Quaternion TurnAt(float time) const;
    // The matrix a spinning instance placed by `matrix` is drawn with at `time`.
    Matrix4 Apply(const Matrix4& matrix, float time) const;
    // Where a box placed by `matrix` lies at any angle of the turn about the matrix's origin.
    static Frustum::WorldBox Sweep(const Frustum::WorldBox& box, const Matrix4& matrix);
};

} // namespace Engine
