/*
 * Writes the economy as CSV rows on fixed time marks. Open must succeed before Sample does
 * anything, and it puts the first mark at 0.
 */
#include "bot/EconomyLog.h"

#include "bot/BotView.h"

namespace Game::Bot {

bool EconomyLog::Open(const std::string& path, std::string* error) {
    m_File.open(path, std::ios::binary | std::ios::trunc);
    if (!m_File) {
        if (error) {
            *error = "can't write the economy file '" + path + "'";
        }
        return false;
    }
    m_File << "time,world,level,exp,gold,sand,platforms_open,buildings_open,workers,upgrades_bought,"
              "sand_dug,sand_traded,sand_from_buildings\n";
    m_NextRow = 0;
    return true;
}

void EconomyLog::Sample(double time, const BotView& view, const SandFlows& flows) {
    // The tiny allowance lets a clock that lands just under a mark through rounding still count as
    // on it.
    if (!m_File.is_open() || time + 1e-9 < m_NextRow) {
        return;
    }
    // Rows sit on the 10 s marks whatever the frame length.
    const double mark = m_NextRow;
    // Moves on by one mark per call: at time 10.02 the row says 10 and the next is due at 20.
    m_NextRow += ROW_INTERVAL;
    m_File << mark << ',' << view.world << ',' << view.level << ',' << view.exp << ',' << view.gold << ','
           << view.sand << ',' << view.platformsOpen << ',' << view.buildingsOpen << ',' << view.workers
           << ',' << view.upgradesBought << ',' << flows.dug << ',' << flows.traded << ',' << flows.buildings
           << '\n';
    // Flushing each row lets the file be read during a run and keeps earlier rows if the run ends
    // abruptly.
    m_File.flush();
}

} // namespace Game::Bot
