#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Upgrade" table. One level of one upgrade type.
class DRUpgrade : public Framework::DataRowBase {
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

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    std::string m_Name;
    int m_Level = 0;
    int m_Type = 0;
    float m_Value = 0.0f;
    int m_Cost = 0;
};

} // namespace Game
