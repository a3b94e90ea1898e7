#include "data/tables/TextRowReader.h"

#include "data/tables/DataTableUtils.h"
#include "framework/datatable/DataRowBase.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Game {

TextRowReader::TextRowReader(std::string_view line) : m_Columns(DataTableUtils::SplitRow(line)) {}

// The check comes before the cursor moves, so the error carries the 0-based index of the absent
// column: a row of 4 columns fails at index 4.
std::string_view TextRowReader::Next() {
    if (m_Next >= static_cast<int>(m_Columns.size())) {
        throw Framework::DataRowError(
            m_Next, fmt::format("missing column (the row has only {} columns)", m_Columns.size()));
    }
    return m_Columns[static_cast<size_t>(m_Next++)];
}

template <class F> auto TextRowReader::Parse(F&& parse) {
    const std::string_view text = Next();
    try {
        return parse(text);
    } catch (const std::invalid_argument& e) {
        // Next() has already stepped past the column, hence the - 1. It runs outside the try, so
        // its own error passes through unchanged.
        throw Framework::DataRowError(m_Next - 1, e.what());
    }
}

int TextRowReader::ReadId() {
    m_Next = 1;
    const int id = Parse([](std::string_view s) { return DataTableUtils::ParseInt(s); });
    m_Next = 3; // column 2 is the designers' remark
    return id;
}

int TextRowReader::ReadInt() {
    return Parse([](std::string_view s) { return DataTableUtils::ParseInt(s); });
}

float TextRowReader::ReadFloat() {
    return Parse([](std::string_view s) { return DataTableUtils::ParseFloat(s); });
}

bool TextRowReader::ReadBool() {
    return Parse([](std::string_view s) { return DataTableUtils::ParseBool(s); });
}

std::string TextRowReader::ReadString() {
    return std::string(Next());
}

std::vector<int> TextRowReader::ReadIntList() {
    return Parse([](std::string_view s) { return DataTableUtils::ParseIntArray(s); });
}

std::vector<std::vector<int>> TextRowReader::ReadIntList2() {
    return Parse([](std::string_view s) { return DataTableUtils::ParseIntArray2(s, '|', ','); });
}

int TextRowReader::ReadCount() {
    return Parse([](std::string_view s) { return DataTableUtils::CheckCount(DataTableUtils::ParseInt(s)); });
}

DropList TextRowReader::ReadDropList() {
    return Parse([](std::string_view s) {
        return DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(s, '|', ','));
    });
}

} // namespace Game
