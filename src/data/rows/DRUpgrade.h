#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Upgrade" table. One level of one upgrade type.
class DRUpgrade : public DataRow<DRUpgrade> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRUpgrade";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 5> COLUMNS = {
        ColumnType::String, ColumnType::Int, ColumnType::Int, ColumnType::Float, ColumnType::Int};

    // Display name.
    const std::string& Name() const { return m_Name; }
    // Level this row describes, from 1.
    int Level() const { return m_Level; }
    // Upgrade type.
    int Type() const { return m_Type; }
    // The effect at this level.
    float Value() const { return m_Value; }
    // Gold to go from this level to the next.
    int Cost() const { return m_Cost; }

private:
    friend class DataRow<DRUpgrade>;
    // The fields in file order.
    auto Fields() { return FieldList(m_Name, m_Level, m_Type, m_Value, m_Cost); }

    std::string m_Name;
    int m_Level = 0;
    int m_Type = 0;
    float m_Value = 0.0f;
    int m_Cost = 0;
};

} // namespace Game
