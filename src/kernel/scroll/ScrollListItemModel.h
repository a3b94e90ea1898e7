#pragma once

#include "kernel/utils/Payload.h"

namespace Kernel {

// One element of a scroll list: its data and the size of the row that shows it. The size
// starts at the list's default row size and follows the row's real size once it was shown.
struct ScrollListItemModel {
    Payload data;
    float width = 0;
    float height = 0;
};

// Whether two list data are the same value. Numbers, booleans and texts compare by value;
// data of other types never compare equal, so their rows are simply rendered again.
bool ScrollListDataEquals(const Payload& a, const Payload& b);

} // namespace Kernel
