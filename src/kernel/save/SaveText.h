#pragma once

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Kernel {

// Conversions between parsed JSON values and the text forms the save variables use.
class SaveText {
public:
    // The text form of a parsed value: a number's decimal text, a string itself, else its JSON.
    static std::string TextOf(const nlohmann::ordered_json& value);
    // A decimal 32-bit integer with an optional sign. Throws std::invalid_argument otherwise.
    static int32_t ParseInt32(std::string_view text);
    // ParseInt32 of the value's text form.
    static int32_t ToInt32(const nlohmann::ordered_json& value) { return ParseInt32(TextOf(value)); }
    // Appends `"name":` to the text of a JSON object, after a comma unless `first` (then cleared).
    static void AppendMemberName(std::string& out, std::string_view name, bool& first) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += '"';
        out += name;
        out += "\":";
    }
    // Appends the decimal text of `value` to `out` (as std::to_string writes it).
    static void AppendInt(std::string& out, int32_t value) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
};

} // namespace Kernel
