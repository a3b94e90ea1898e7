#pragma once

#include <cstdint>

namespace Quarn {

// One throw of drops out of a hole or a chest: what and how many, and how the packs are sized.
struct DropPackage {
    int32_t itemId = 0; // what
    int32_t count = 0;  // how many now
    // The whole drop the packs are sized by (a tenth each); 0 sizes them by `count`.
    int32_t packageTotal = 0;
    // Tags the packs as that hole's first reward (0: none).
    int32_t firstDropHole = 0;

    // The number the packs are sized by.
    int32_t SizedBy() const { return packageTotal > 0 ? packageTotal : count; }
    bool operator==(const DropPackage&) const = default;
};

} // namespace Quarn
