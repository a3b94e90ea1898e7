#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// The game moves on in steps of 1/60 s whatever the screen's rate: a frame runs as many
// steps as its time holds and draws once. A phone at 30 frames a second runs two steps a
// frame and plays the very game a 60-frame one plays, step for step.
class SimulationClock {
public:
    static constexpr float STEP = 1.0f / 60.0f;
    // The most a frame runs: a quarter of a second, so the game keeps real time down to four
    // frames a second, while a stall (a phone call, a debugger) is not caught up in one burst.
    static constexpr int MAX_STEPS = 15;
    // The longest frame whose time is all run: MAX_STEPS steps.
    static constexpr float MAX_FRAME = MAX_STEPS * STEP;

    // The steps due for a frame of `delta` seconds. Rounded to the nearest step, the time left
    // over carried to the next frame: frames that jitter around 1/60 s run one step each rather
    // than none, then two.
    int Advance(float delta) {
        m_Owed += std::max(delta, 0.0f);
        const int due = static_cast<int>(std::floor(m_Owed / STEP + 0.5f));
        const int steps = std::min(due, MAX_STEPS);
        m_Owed = steps == due ? m_Owed - static_cast<float>(steps) * STEP : 0.0f;
        return steps;
    }

private:
    float m_Owed = 0; // frame time not yet run as steps; within half a step either way
};

} // namespace Engine
