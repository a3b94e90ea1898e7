#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Build" table. The price and unlock level of a building.
class DRBuild : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRBuild";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 3> COLUMNS = {ColumnType::Int, ColumnType::Int, ColumnType::Int};

    // Item paid to construct the building.
    int ItemID() const { return m_ItemID; }
    // Price; 0 opens the building from the start.
    int ItemCount() const { return m_ItemCount; }
    // Player level from which it can be paid for.
    int UnlockLevel() const { return m_UnlockLevel; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    int m_ItemID = 0;
    int m_ItemCount = 0;
    int m_UnlockLevel = 0;
};

} // namespace Game
