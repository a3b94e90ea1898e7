#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace Engine {

bool NumberText::ParseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
#else
    // The browser's C++ library has no floating-point from_chars; strtof reads the same forms
    // once what from_chars refuses (leading space or plus, hexadecimal) is turned away here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') {
        return false;
    }
    const std::string copy(text);
    const size_t digits = copy.front() == '-' ? 1 : 0;
    if (copy.size() > digits + 1 && copy[digits] == '0' &&
        (copy[digits + 1] == 'x' || copy[digits + 1] == 'X')) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return false;
    }
    out = value;
    return true;
#endif
}

} // namespace Engine
