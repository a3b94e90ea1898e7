#include "framework/datatable/DataTableText.h"

#include <cstring>

namespace Framework {

namespace {

// Where the line at `pos` ends: its "\n", its lone "\r", or the end of the text. The
// searches are memchr's, bounded by the line, so a table costs one pass whatever its endings.
size_t LineEnd(std::string_view text, size_t pos) {
    const char* begin = text.data() + pos;
    const size_t left = text.size() - pos;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', left));
    const size_t lineLength = newline ? static_cast<size_t>(newline - begin) : left;
    const auto* ret = static_cast<const char*>(std::memchr(begin, '\r', lineLength));
    return pos + (ret ? static_cast<size_t>(ret - begin) : lineLength);
}

} // namespace

void ForEachTextDataRow(std::string_view text, const std::function<bool(const std::string&, int)>& row) {
    // A UTF-8 byte-order mark is not part of the first row.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = LineEnd(text, pos);
        ++lineNumber;
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (end < text.size()) {
            pos = end + 1;
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
                ++pos;
            }
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!row(std::string(line), lineNumber)) {
            return;
        }
    }
}

} // namespace Framework
