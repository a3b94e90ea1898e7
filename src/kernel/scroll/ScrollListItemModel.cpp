/*
 * Compares two type-erased values by trying a fixed set of types in turn; the one type that both
 * hold settles the answer.
 */
#include "kernel/scroll/ScrollListItemModel.h"

#include <cstdint>
#include <string>

namespace Kernel {

namespace {

template <class T> bool SameAs(const Payload& a, const Payload& b, bool& answered) {
    const T* x = std::any_cast<T>(&a);
    if (!x) {
        return false;
    }
    answered = true;
    const T* y = std::any_cast<T>(&b);
    return y && *x == *y;
}

} // namespace

bool ScrollListDataEquals(const Payload& a, const Payload& b) {
    // Two empty payloads are equal; an empty one differs from a filled one.
    if (!a.has_value() || !b.has_value()) {
        return a.has_value() == b.has_value();
    }
    // Nothing is converted, so int32_t 1 and int64_t 1 differ.
    if (a.type() != b.type()) {
        return false;
    }
    bool answered = false;
    const bool equal = SameAs<int32_t>(a, b, answered) || SameAs<int64_t>(a, b, answered) ||
                       SameAs<float>(a, b, answered) || SameAs<double>(a, b, answered) ||
                       SameAs<bool>(a, b, answered) || SameAs<std::string>(a, b, answered);
    return answered && equal;
}

} // namespace Kernel
