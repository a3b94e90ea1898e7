#pragma once

#include "engine/core/Math.h"
#include "kernel/utils/FloatExtension.h"

namespace Kernel {

// Tolerant comparison of vectors, component by component.
struct Vector3Extension {
    // Every component of a - b within the float tolerance.
    static bool EqualsEx(const Engine::Vector3& a, const Engine::Vector3& b) { return IsZero(a - b); }
    static bool EqualsEx(const Engine::Vector2& a, const Engine::Vector2& b) { return IsZero(a - b); }
    // Every component within the float tolerance of 0.
    static bool IsZero(const Engine::Vector3& a) {
        return FloatExtension::IsZero(a.x) && FloatExtension::IsZero(a.y) && FloatExtension::IsZero(a.z);
    }
    static bool IsZero(const Engine::Vector2& a) {
        return FloatExtension::IsZero(a.x) && FloatExtension::IsZero(a.y);
    }
};

} // namespace Kernel
