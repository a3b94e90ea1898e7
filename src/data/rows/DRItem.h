#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Item" table. What the treasure form shows of an item.
class DRItem : public DataRow<DRItem> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRItem";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 3> COLUMNS = {ColumnType::String, ColumnType::String,
                                                          ColumnType::String};

    // Display name.
    const std::string& Name() const { return m_Name; }
    // Display description.
    const std::string& Desc() const { return m_Desc; }
    // Scene template of the item model.
    const std::string& Res() const { return m_Res; }

private:
    friend class DataRow<DRItem>;
    // The fields in file order.
    auto Fields() { return FieldList(m_Name, m_Desc, m_Res); }

    std::string m_Name;
    std::string m_Desc;
    std::string m_Res;
};

} // namespace Game
