#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Framework {

// Walks the data rows of a text table: lines end at CR, LF or CR LF; empty lines and lines
// starting with '#' are skipped. `row` gets each data line and its line number from 1;
// returning false stops the walk.
void ForEachTextDataRow(std::string_view text, const std::function<bool(const std::string&, int)>& row);

} // namespace Framework
