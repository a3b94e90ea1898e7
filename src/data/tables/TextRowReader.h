#pragma once

#include "data/tables/ItemDrop.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Reads the columns of one text row in order: the id from column 1, then the fields from
// column 3 on. A column that is missing or does not parse throws Framework::DataRowError
// naming the column.
class TextRowReader {
public:
    // Splits `line` at TAB and trims the quotes of every column. The reader keeps views into
    // `line`, which must outlive it (hence no temporaries).
    explicit TextRowReader(std::string_view line);
    explicit TextRowReader(std::string&& line) = delete;

    // Column 1; the next field read is column 3.
    int ReadId();
    // The next column as an integer.
    int ReadInt();
    // The next column as a float.
    float ReadFloat();
    // The next column as true or false.
    bool ReadBool();
    // The next column as it stands.
    std::string ReadString();
    // The next column as integers separated by ','.
    std::vector<int> ReadIntList();
    // The next column as entries separated by '|' of integers separated by ','.
    std::vector<std::vector<int>> ReadIntList2();
    // The next column as an integer in 0 ... DataTableUtils::MAX_STEP_COUNT.
    int ReadCount();
    // The next column as [item id, count] entries whose counts pass DataTableUtils::CheckCount.
    DropList ReadDropList();

private:
    std::string_view Next();
    template <class F> auto Parse(F&& parse);

    std::vector<std::string_view> m_Columns;
    int m_Next = 1;
};

} // namespace Game
