#pragma once

#include <concepts>

namespace Kernel {

// A plain record kept in a save list: it names its integer fields, in declaration order, by
// calling visit("Name", field) for each. Saved as {"Name":value,...}.
template <class T>
concept SaveRecord = requires(T& record) {
    record.VisitFields([](const char*, int&) {});
};

} // namespace Kernel
