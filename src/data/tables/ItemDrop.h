#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// One entry of a drop list: so many of one item.
struct ItemDrop {
    int32_t itemId = 0;
    int32_t count = 0;
    bool operator==(const ItemDrop&) const = default;
};

// What a hole or a chest gives, entry by entry, as its table row lists it.
using DropList = std::vector<ItemDrop>;

} // namespace Game
