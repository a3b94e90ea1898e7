#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"
#include "data/tables/ItemDrop.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Hole" table. A kind of hole: its model, dig points, experience, regrowth and drops.
class DRHole : public DataRow<DRHole> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRHole";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 7> COLUMNS = {
        ColumnType::String,   ColumnType::Int,      ColumnType::Int,     ColumnType::Int,
        ColumnType::IntList2, ColumnType::IntList2, ColumnType::IntList2};

    // Scene template of the hole.
    const std::string& Res() const { return m_Res; }
    // Dig points of a fresh hole.
    int Hp() const { return m_Hp; }
    // Experience when dug out.
    int Exp() const { return m_Exp; }
    // Seconds from dug out to grown back.
    int RebornTime() const { return m_RebornTime; }
    // What is released while digging.
    const DropList& DropItem() const { return m_DropItem; }
    // What is released when dug out.
    const DropList& CompleteDropItem() const { return m_CompleteDropItem; }
    // What is released the first time only.
    const DropList& FirstDrop() const { return m_FirstDrop; }

private:
    friend class DataRow<DRHole>;
    // The fields in file order.
    auto Fields() {
        return FieldList(m_Res, m_Hp, CountField{m_Exp}, m_RebornTime, m_DropItem, m_CompleteDropItem,
                         m_FirstDrop);
    }

    std::string m_Res;
    int m_Hp = 0;
    int m_Exp = 0;
    int m_RebornTime = 0;
    DropList m_DropItem;
    DropList m_CompleteDropItem;
    DropList m_FirstDrop;
};

} // namespace Game
