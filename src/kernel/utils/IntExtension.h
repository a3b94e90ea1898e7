#pragma once

#include <cstdint>
#include <limits>

namespace Kernel {

// Integer helpers for the game's counters.
struct IntExtension {
    // a + b, held at the int32 limits instead of wrapping: a counter at its top stays there.
    static constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
        int32_t sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) {
            return sum;
        }
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    // a - b, held at the int32 limits instead of wrapping.
    static constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
        int32_t diff = 0;
        if (!__builtin_sub_overflow(a, b, &diff)) {
            return diff;
        }
        return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
};

} // namespace Kernel
