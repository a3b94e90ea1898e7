#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Build" table. The price and unlock level of a building.
class DRBuild : public DataRow<DRBuild> {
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

private:
    friend class DataRow<DRBuild>;
    // The fields in file order.
    auto Fields() { return FieldList(m_ItemID, m_ItemCount, m_UnlockLevel); }

    int m_ItemID = 0;
    int m_ItemCount = 0;
    int m_UnlockLevel = 0;
};

} // namespace Game
