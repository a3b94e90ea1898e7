#include "framework/datatable/DataTableText.h"

namespace Framework {

void ForEachTextDataRow(std::string_view text, const std::function<bool(const std::string&, int)>& row) {
    // A UTF-8 byte-order mark is not part of the first row.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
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
