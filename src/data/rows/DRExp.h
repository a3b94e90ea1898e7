#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Exp" table. One player level; rows in file order are levels 1, 2, 3 ...
class DRExp : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRExp";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::Int};

    // Experience from this level to the next.
    int Value() const { return m_Value; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    int m_Value = 0;
};

} // namespace Game
