#include "data/tables/DataTableUtils.h"

#include "engine/core/NumberText.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace Game {

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "1,,2" gives "1", "" and "2", and the
// number parsers then reject the empty one. The parts are views into `value` and must not outlive
// its text.
std::vector<std::string_view> Split(std::string_view value, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = value.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(value.substr(start));
            return parts;
        }
        parts.push_back(value.substr(start, end - start));
        start = end + 1;
    }
}

// The number of parts is checked first, so callers can index the result up to count - 1 without a
// test of their own.
std::vector<float> Floats(std::string_view value, size_t count, const char* what) {
    const auto parts = Split(value, ',');
    if (parts.size() != count) {
        throw std::invalid_argument(
            fmt::format("'{}' is not a {} ({} numbers separated by ',')", value, what, count));
    }
    std::vector<float> out;
    for (const auto part : parts) {
        out.push_back(DataTableUtils::ParseFloat(part));
    }
    return out;
}

// Must run before any reserve, so that a corrupt count raises an error instead of a huge
// allocation. With 20 bytes left after the count, 5 is accepted and 6 is refused.
int32_t ReadCount(Framework::BinaryReader& reader) {
    // Taken before the read, so that the error names the byte where the count starts, not the one
    // after it.
    const size_t at = reader.Position();
    const int32_t count = reader.ReadInt32();
    // Every element takes at least four bytes: a count that cannot fit is corrupt data.
    if (count < 0 || static_cast<size_t>(count) > reader.Remaining() / 4) {
        throw Framework::BinaryReadError(
            fmt::format("list count {} at byte {} does not fit the data", count, at), at);
    }
    return count;
}

} // namespace

std::vector<std::string_view> DataTableUtils::SplitRow(std::string_view line) {
    // Every row of every table comes through here: one allocation for the columns of a row of
    // usual width, none for their text.
    constexpr size_t USUAL_COLUMNS = 16;
    std::vector<std::string_view> columns;
    columns.reserve(USUAL_COLUMNS);
    size_t start = 0;
    while (true) {
        const size_t end = line.find(DataSplitSeparators[0], start);
        std::string_view column = line.substr(start, end == std::string_view::npos ? end : end - start);
        // Only quotes at the two ends go; those inside stay, so "a"b" becomes a"b. A column of
        // nothing but quotes has no first character to keep and becomes empty.
        const size_t first = column.find_first_not_of(DataTrimSeparators);
        if (first == std::string_view::npos) {
            column = {};
        } else {
            column = column.substr(first, column.find_last_not_of(DataTrimSeparators) - first + 1);
        }
        columns.push_back(column);
        // Tested after the push, so the text behind the last TAB counts as a column even when
        // empty. An empty line gives one empty column.
        if (end == std::string_view::npos) {
            return columns;
        }
        start = end + 1;
    }
}

int DataTableUtils::ParseInt(std::string_view value) {
    std::string_view digits = value;
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed first. The
    // error message still quotes the full text.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int result = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The end test refuses trailing text such as "12a", and the error code covers text without
    // digits and numbers outside the int range. Spaces are not skipped, so " 5" fails too.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument(fmt::format("'{}' is not a 32-bit integer", value));
    }
    return result;
}

float DataTableUtils::ParseFloat(std::string_view value) {
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    float result = 0;
    if (digits.empty() || !Engine::NumberText::ParseFloat(digits, result)) {
        throw std::invalid_argument(fmt::format("'{}' is not a number", value));
    }
    return result;
}

bool DataTableUtils::ParseBool(std::string_view value) {
    // Only `value` is folded to lower case, so `word` must be given in lower case. The size test
    // comes first and keeps value[i] within range.
    auto equalsNoCase = [&](std::string_view word) {
        if (value.size() != word.size()) {
            return false;
        }
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = value[i];
            if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsNoCase("true")) {
        return true;
    }
    if (equalsNoCase("false")) {
        return false;
    }
    // Other spellings, such as 1, 0 or empty text, end here and do not count as false.
    throw std::invalid_argument(fmt::format("'{}' is not true or false", value));
}

std::vector<int> DataTableUtils::ParseIntArray(std::string_view value, char split) {
    std::vector<int> out;
    // Split would return one empty part for empty text, and ParseInt would throw on it; an empty
    // list needs this early return.
    if (value.empty()) {
        return out;
    }
    for (const auto part : Split(value, split)) {
        out.push_back(ParseInt(part));
    }
    return out;
}

// "1,2|3" gives {1, 2} and {3}. An empty entry is allowed and gives an empty inner list, so "1,2|"
// has two entries.
std::vector<std::vector<int>> DataTableUtils::ParseIntArray2(std::string_view value, char, char) {
    std::vector<std::vector<int>> out;
    if (value.empty()) {
        return out;
    }
    for (const auto entry : Split(value, '|')) {
        out.push_back(ParseIntArray(entry, ','));
    }
    return out;
}

std::vector<float> DataTableUtils::ParseFloatArray(std::string_view value, char split) {
    std::vector<float> out;
    if (value.empty()) {
        return out;
    }
    for (const auto part : Split(value, split)) {
        out.push_back(ParseFloat(part));
    }
    return out;
}

std::vector<std::vector<float>> DataTableUtils::ParseFloatArray2(std::string_view value, char, char) {
    std::vector<std::vector<float>> out;
    if (value.empty()) {
        return out;
    }
    for (const auto entry : Split(value, '|')) {
        out.push_back(ParseFloatArray(entry, ','));
    }
    return out;
}

std::vector<int> DataTableUtils::ParseIntArray(Framework::BinaryReader& reader) {
    // Elements are fixed 4-byte integers, unlike a single Int column, which the converter writes
    // in the 7-bit encoding.
    const int32_t count = ReadCount(reader);
    std::vector<int> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(reader.ReadInt32());
    }
    return out;
}

// The count check holds for entries too, since even an empty entry takes four bytes for its own
// count. {1, 2} and {3} are stored as 2, 2, 1, 2, 1, 3.
std::vector<std::vector<int>> DataTableUtils::ParseIntArray2(Framework::BinaryReader& reader) {
    const int32_t count = ReadCount(reader);
    std::vector<std::vector<int>> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(ParseIntArray(reader));
    }
    return out;
}

std::vector<float> DataTableUtils::ParseFloatArray(Framework::BinaryReader& reader) {
    const int32_t count = ReadCount(reader);
    std::vector<float> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(reader.ReadSingle());
    }
    return out;
}

std::vector<std::vector<float>> DataTableUtils::ParseFloatArray2(Framework::BinaryReader& reader) {
    const int32_t count = ReadCount(reader);
    std::vector<std::vector<float>> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(ParseFloatArray(reader));
    }
    return out;
}

Color32 DataTableUtils::ParseColor32(std::string_view value) {
    const auto parts = Split(value, ',');
    if (parts.size() != 4) {
        throw std::invalid_argument(fmt::format("'{}' is not a colour (r,g,b,a)", value));
    }
    uint8_t c[4];
    for (int i = 0; i < 4; ++i) {
        const int v = ParseInt(parts[i]);
        // Checked before the narrowing cast, which would otherwise turn 256 into 0 without notice.
        if (v < 0 || v > 255) {
            throw std::invalid_argument(fmt::format("'{}' is not a colour byte 0..255", parts[i]));
        }
        c[i] = static_cast<uint8_t>(v);
    }
    return {c[0], c[1], c[2], c[3]};
}

Color DataTableUtils::ParseColor(std::string_view value) {
    const auto f = Floats(value, 4, "colour");
    return {f[0], f[1], f[2], f[3]};
}

Engine::Quaternion DataTableUtils::ParseQuaternion(std::string_view value) {
    const auto f = Floats(value, 4, "quaternion");
    // The text gives x, y, z, w while the constructor wants w first, hence f[3] in front;
    // "0,0,0,1" is the identity rotation.
    return Engine::Quaternion(f[3], f[0], f[1], f[2]);
}

Rect DataTableUtils::ParseRect(std::string_view value) {
    const auto f = Floats(value, 4, "rectangle");
    return {f[0], f[1], f[2], f[3]};
}

Engine::Vector2 DataTableUtils::ParseVector2(std::string_view value) {
    const auto f = Floats(value, 2, "2D vector");
    return {f[0], f[1]};
}

Engine::Vector3 DataTableUtils::ParseVector3(std::string_view value) {
    const auto f = Floats(value, 3, "3D vector");
    return {f[0], f[1], f[2]};
}

Engine::Vector4 DataTableUtils::ParseVector4(std::string_view value) {
    const auto f = Floats(value, 4, "4D vector");
    return {f[0], f[1], f[2], f[3]};
}

// Both limits are allowed: 0 and 1000000000 pass, -1 and 1000000001 throw. The value comes back
// unchanged, so the check can wrap an expression.
int DataTableUtils::CheckCount(int value) {
    if (value < 0 || value > MAX_STEP_COUNT) {
        throw std::invalid_argument(fmt::format("count {} is outside 0 ... {}", value, MAX_STEP_COUNT));
    }
    return value;
}

DropList DataTableUtils::ToDropList(const std::vector<std::vector<int>>& entries) {
    DropList drops;
    drops.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<int>& entry = entries[i];
        if (entry.size() != 2) {
            throw std::invalid_argument(fmt::format(
                "drop entry {} holds {} number(s), not an item id and a count", i + 1, entry.size()));
        }
        drops.push_back({entry[0], CheckCount(entry[1])});
    }
    return drops;
}

} // namespace Game
