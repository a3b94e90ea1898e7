#pragma once

#include <span>

namespace Kernel {

// Searches in arrays.
struct ArrayExtension {
    // Index of the first element equal to `target`, -1 when none.
    template <class T, class U> static int IndexOf(std::span<const T> array, const U& target) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (array[i] == target) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Index of the last element equal to `target`, -1 when none.
    template <class T, class U> static int LastIndexOf(std::span<const T> array, const U& target) {
        for (size_t i = array.size(); i-- > 0;) {
            if (array[i] == target) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

} // namespace Kernel
