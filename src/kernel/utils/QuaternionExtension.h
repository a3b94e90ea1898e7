#pragma once

#include "engine/core/Math.h"
#include "kernel/utils/FloatExtension.h"

namespace Kernel {

// Tolerant comparison of rotations.
struct QuaternionExtension {
    // x, y, z and w each equal within the float tolerance (q and -q are not near equal).
    static bool NearEquals(const Engine::Quaternion& a, const Engine::Quaternion& b) {
        return FloatExtension::EqualsEx(a.x, b.x) && FloatExtension::EqualsEx(a.y, b.y) &&
               FloatExtension::EqualsEx(a.z, b.z) && FloatExtension::EqualsEx(a.w, b.w);
    }
};

} // namespace Kernel
