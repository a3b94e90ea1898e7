#pragma once

#include <algorithm>
#include <cmath>

namespace Kernel {

// Some of the game's rules count in frames of a 60-frame second: a payment step waits for a
// frame and drops what the frame overshot, a drop flies a fixed distance a frame. Fed frame by
// frame, a phone at 30 frames a second would pay, trade and pick up slower. Those rules run on
// this clock instead: it turns frame time into ticks of 1/60 s, so a 1/30 s frame runs two ticks
// and a 1/60 s frame one, and every frame rate plays as a 60-frame one does.
class StepClock {
public:
    static constexpr float TICK = 1.0f / 60.0f;
    // A stall (a phone call, a debugger) is not paid off in one burst.
    static constexpr int MAX_TICKS = 8;

    // The ticks due for a frame of `delta` seconds.
    int Advance(float delta) {
        m_Owed += std::max(delta, 0.0f);
        // A hair under a tick counts as one: frames of exactly 1/60 s give one tick each, never
        // a run of none followed by two.
        const int due = static_cast<int>(std::floor(m_Owed / TICK + TOLERANCE));
        const int ticks = std::min(due, MAX_TICKS);
        m_Owed = ticks == due ? m_Owed - static_cast<float>(ticks) * TICK : 0.0f;
        return ticks;
    }

private:
    static constexpr float TOLERANCE = 1e-3f;
    float m_Owed = 0; // frame time not yet turned into ticks
};

} // namespace Kernel
