#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"
#include "data/tables/ItemDrop.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Drop" table. The drop list of a treasure.
class DRDrop : public DataRow<DRDrop> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRDrop";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::IntList2};

    // What is released when opened.
    const DropList& DropItem() const { return m_DropItem; }

private:
    friend class DataRow<DRDrop>;
    // The fields in file order.
    auto Fields() { return FieldList(m_DropItem); }

    DropList m_DropItem;
};

} // namespace Game
