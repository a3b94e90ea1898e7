#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Item" table. What the treasure form shows of an item.
class DRItem : public Framework::DataRowBase {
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

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    std::string m_Name;
    std::string m_Desc;
    std::string m_Res;
};

} // namespace Game
