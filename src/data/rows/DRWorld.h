#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "World" table. One world: its floor material and the trade post exchange.
class DRWorld : public DataRow<DRWorld> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRWorld";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 2> COLUMNS = {ColumnType::Int, ColumnType::IntList};

    // Floor material id of the world.
    int PlatformId() const { return m_PlatformId; }
    // Trade post exchange: [sand, gold].
    const std::vector<int>& TradeValue() const { return m_TradeValue; }
    // Refuses a trade rate without a positive sand part (the trade post divides by it).
    void Check() const;

private:
    friend class DataRow<DRWorld>;
    // The fields in file order.
    auto Fields() { return FieldList(m_PlatformId, m_TradeValue); }

    int m_PlatformId = 0;
    std::vector<int> m_TradeValue;
};

} // namespace Game
