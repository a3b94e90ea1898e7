/*
 * Reduces JSON values to text and reads integers from that text, so the number 12 and the string
 * "12" give the same result.
 */
#include "kernel/save/SaveText.h"

#include <charconv>
#include <stdexcept>

namespace Kernel {

std::string SaveText::TextOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

int32_t SaveText::ParseInt32(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int32_t result = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // Trailing characters are an error: "12a" stops before the end, and 2147483648 sets ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a 32-bit integer");
    }
    return result;
}

} // namespace Kernel
