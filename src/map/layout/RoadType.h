#pragma once

#include <cstdint>

namespace Quarn {

// Road pattern of a platform tile: which floor mesh is drawn and how it is turned.
enum class RoadType : int32_t {
    NONE = 0,
    ALL = 1,
    THREE_DOWN = 2,
    THREE_UP = 3,
    THREE_LEFT = 4,
    THREE_RIGHT = 5,
    HENG = 6,
    SHU = 7,
    ONE_DOWN = 8,
    ONE_UP = 9,
    ONE_LEFT = 10,
    ONE_RIGHT = 11,
    TWO_DOWN = 12,
    TWO_UP = 13,
    TWO_LEFT = 14,
    TWO_RIGHT = 15,
};

} // namespace Quarn
