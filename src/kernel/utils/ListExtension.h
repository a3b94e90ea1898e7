#pragma once

#include <algorithm>
#include <vector>

namespace Kernel {

// Shortcuts on lists; a missing element is the type's default value (null for pointers).
struct ListExtension {
    // Removes and returns the first element.
    template <class T> static T Shift(std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
    // Removes and returns the last element.
    template <class T> static T Pop(std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    // A shallow copy.
    template <class T> static std::vector<T> Clone(const std::vector<T>& list) { return list; }
    // A copy with every element of `other` (may be null) appended.
    template <class T> static std::vector<T> Concat(const std::vector<T>& list, const std::vector<T>* other) {
        std::vector<T> out = list;
        if (other) {
            out.insert(out.end(), other->begin(), other->end());
        }
        return out;
    }
    // Moves `item` to the end (appends it when it was not there).
    template <class T> static void BringTop(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) {
            list.erase(it);
        }
        list.push_back(item);
    }
};

} // namespace Kernel
