#pragma once

#include <cstdint>

namespace Quarn {

// Which behaviour a building gets once it is placed.
enum class BuildType : int32_t {
    TRADE = 0,
    BRIDGE = 1,
    DOCK = 2,
    BOAT_EXIT = 3,
    BOAT_ENTER = 4,
    STORAGE = 5,
    UPGRADE = 6,
    SAND_AUTO_GENERATOR = 7,
};

// Number of building types (values 0 to BUILD_TYPE_COUNT - 1).
inline constexpr int32_t BUILD_TYPE_COUNT = 8;

} // namespace Quarn
