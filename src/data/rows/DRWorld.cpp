#include "data/rows/DRWorld.h"

#include <fmt/format.h>

namespace Game {

namespace {

// Column of TradeValue in the text table (id 1, comment 2, PlatformId 3).
constexpr int TRADE_VALUE_COLUMN = 4;

} // namespace

// The trade post divides by the sand of one unit: a rate without a positive sand part would
// stop the game at the first trade, so such a row is refused with the table.
void DRWorld::Check() const {
    if (m_TradeValue.size() < 2) {
        throw Framework::DataRowError(TRADE_VALUE_COLUMN,
                                      "TradeValue needs two numbers, sand given and gold received");
    }
    if (m_TradeValue[0] <= 0) {
        throw Framework::DataRowError(
            TRADE_VALUE_COLUMN,
            fmt::format("TradeValue[0] (sand per trade) must be positive, not {}", m_TradeValue[0]));
    }
}

} // namespace Game
