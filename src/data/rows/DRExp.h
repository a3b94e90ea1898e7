#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Exp" table. One player level; rows in file order are levels 1, 2, 3 ...
class DRExp : public DataRow<DRExp> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRExp";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::Int};

    // Experience from this level to the next.
    int Value() const { return m_Value; }

private:
    friend class DataRow<DRExp>;
    // The fields in file order.
    auto Fields() { return FieldList(m_Value); }

    int m_Value = 0;
};

} // namespace Game
