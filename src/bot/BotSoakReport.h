#pragma once

#include <cstdint>

namespace Game::Bot {

// Every hour of game time, for soaks: how much memory the game has needed and what a frame costs,
// in wall and in processor time.
class BotSoakReport {
public:
    // One frame at `time` (game time since the first world ran); logs at each hour's end.
    void Tick(double time);

private:
    double m_NextHour = 0;      // game time of the next report
    double m_HourWallStart = 0; // wall clock at the start of this hour
    double m_HourCpuStart = 0;  // processor clock at the start of this hour
    int64_t m_HourFrames = 0;   // frames in this hour
};

} // namespace Game::Bot
