#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Platform" table. The price of a locked platform.
class DRPlatform : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRPlatform";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 2> COLUMNS = {ColumnType::Int, ColumnType::Int};

    // Item paid to unlock the platform.
    int ItemID() const { return m_ItemID; }
    // Price in that item.
    int ItemCount() const { return m_ItemCount; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    int m_ItemID = 0;
    int m_ItemCount = 0;
};

} // namespace Game
