#include "data/rows/DRWorld.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Game {

namespace {

// Column of TradeValue in the text table (id 1, comment 2, PlatformId 3).
constexpr int TRADE_VALUE_COLUMN = 4;

// The trade post divides by the sand of one unit: a rate without a positive sand part would
// stop the game at the first trade, so such a row is refused with the table.
void CheckTradeValue(const std::vector<int>& value) {
    if (value.size() < 2) {
        throw Framework::DataRowError(TRADE_VALUE_COLUMN,
                                      "TradeValue needs two numbers, sand given and gold received");
    }
    if (value[0] <= 0) {
        throw Framework::DataRowError(
            TRADE_VALUE_COLUMN,
            fmt::format("TradeValue[0] (sand per trade) must be positive, not {}", value[0]));
    }
}

} // namespace

bool DRWorld::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_PlatformId = row.ReadInt();
    m_TradeValue = row.ReadIntList();
    CheckTradeValue(m_TradeValue);
    return true;
}

bool DRWorld::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_PlatformId = reader.Read7BitEncodedInt32();
    m_TradeValue = DataTableUtils::ParseIntArray(reader);
    try {
        CheckTradeValue(m_TradeValue);
    } catch (const Framework::DataRowError& e) {
        throw std::runtime_error(fmt::format("column {}: {}", e.Column(), e.what()));
    }
    return true;
}

} // namespace Game
