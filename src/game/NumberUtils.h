#pragma once

#include <cstdint>
#include <string>

namespace Game {

// Short number forms for labels.
class NumberUtils {
public:
    // 999 -> "999", 1500 -> "1.5K", 1234 -> "1.23K", 2500000 -> "2.5M", 1000000000 -> "1B".
    // Below 1000 (negatives too) the plain integer; above, two decimals at most, halves to even.
    static std::string FormatKmb(int64_t value);
};

} // namespace Game
