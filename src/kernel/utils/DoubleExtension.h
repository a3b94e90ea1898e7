#pragma once

namespace Kernel {

// Tolerant comparison of 64-bit floats; every bound is strict.
struct DoubleExtension {
    // The float tolerance 0.000001f widened to double (not the double nearest 0.000001).
    static constexpr double EPSILON = static_cast<double>(0.000001f);
    // -EPSILON < a - b < EPSILON.
    static bool EqualsEx(double a, double b) { return IsZero(a - b); }
    // -EPSILON < a < EPSILON.
    static bool IsZero(double a) { return -EPSILON < a && a < EPSILON; }
    // a - b > EPSILON.
    static bool GreaterEx(double a, double b) { return a - b > EPSILON; }
    // a - b > -EPSILON.
    static bool GreaterOrEqualsEx(double a, double b) { return a - b > -EPSILON; }
};

} // namespace Kernel
