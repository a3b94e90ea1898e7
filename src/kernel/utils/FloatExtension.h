#pragma once

namespace Kernel {

// Tolerant comparison of 32-bit floats; every bound is strict.
struct FloatExtension {
    // The tolerance.
    static constexpr float EPSILON = 0.000001f;
    // -EPSILON < a - b < EPSILON.
    static bool EqualsEx(float a, float b) { return IsZero(a - b); }
    // -EPSILON < a < EPSILON.
    static bool IsZero(float a) { return -EPSILON < a && a < EPSILON; }
    // a - b > EPSILON.
    static bool GreaterEx(float a, float b) { return a - b > EPSILON; }
    // a - b > -EPSILON.
    static bool GreaterOrEqualsEx(float a, float b) { return a - b > -EPSILON; }
};

} // namespace Kernel
