#pragma once

#include <cstdint>

namespace Game {

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// A colour of four floats, 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// A point in time as a count of 100-nanosecond ticks since 1 January of year 1.
struct DateTime {
    int64_t Ticks = 0;
    bool operator==(const DateTime&) const = default;
};

} // namespace Game
