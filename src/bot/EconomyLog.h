#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Game::Bot {

struct BotView;

// Where the sand went and came from, as the bot saw the counter move.
struct SandFlows {
    int64_t dug = 0;       // sand picked up from holes and the ground
    int64_t traded = 0;    // sand handed over at trade posts
    int64_t buildings = 0; // sand emptied out of storages and generators
};

// The economy as a CSV, one row every 10 s of game time, for balancing.
class EconomyLog {
public:
    static constexpr double ROW_INTERVAL = 10.0;

    // Opens `path` and writes the header; false with a message when it can't.
    bool Open(const std::string& path, std::string* error);
    // Writes a row when the next 10 s mark has passed.
    void Sample(double time, const BotView& view, const SandFlows& flows);
    bool IsOpen() const { return m_File.is_open(); }

private:
    std::ofstream m_File;
    double m_NextRow = 0;
};

} // namespace Game::Bot
