#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Platform" table. The price of a locked platform.
class DRPlatform : public DataRow<DRPlatform> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRPlatform";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 2> COLUMNS = {ColumnType::Int, ColumnType::Int};

    // Item paid to unlock the platform.
    int ItemID() const { return m_ItemID; }
    // Price in that item.
    int ItemCount() const { return m_ItemCount; }

private:
    friend class DataRow<DRPlatform>;
    // The fields in file order.
    auto Fields() { return FieldList(m_ItemID, m_ItemCount); }

    int m_ItemID = 0;
    int m_ItemCount = 0;
};

} // namespace Game
