#pragma once

#include <string_view>

namespace Engine {

// Numbers read from text the same way on every platform: the whole text must be the number,
// in the plain decimal or exponent form ("1.5", "-2", "3e-4"), in the C locale.
class NumberText {
public:
    // False (and `out` untouched) when `text` is empty, has anything around the number, or is
    // out of the float's range.
    static bool ParseFloat(std::string_view text, float& out);
};

} // namespace Engine
