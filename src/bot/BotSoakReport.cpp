#include "bot/BotSoakReport.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace Game::Bot {

namespace {

// The most memory the process has held so far (KiB), where the system tells; 0 elsewhere.
long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void BotSoakReport::Tick(double time) {
    ++m_HourFrames;
    if (time < m_NextHour) {
        return;
    }
    // The clocks are read only here, at the first frame and at each hour's end. Processor time as
    // well as wall time: on a busy machine the wall clock says more about the neighbours than the game.
    const double wall = WallSeconds();
    const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    if (m_NextHour > 0) {
        const double frames = static_cast<double>(m_HourFrames);
        Engine::Log::Info(
            "Bot: hour {} of play: peak memory {} KiB, {:.1f} us a frame over {} frames ({:.1f} us "
            "of processor time), {} live objects, {} live components",
            static_cast<int>(m_NextHour / 3600.0), PeakMemoryKiB(), (wall - m_HourWallStart) * 1e6 / frames,
            m_HourFrames, (cpu - m_HourCpuStart) * 1e6 / frames, Engine::ObjectTable::LiveCount(),
            Engine::Runtime::LiveComponentCount());
    }
    m_NextHour += 3600.0;
    m_HourWallStart = wall;
    m_HourCpuStart = cpu;
    m_HourFrames = 0;
}

} // namespace Game::Bot
