#pragma once

#include <algorithm>

namespace Quarn {

// How a player standing on something for sale pays: in steps that come quicker and grow larger
// the longer they stay. Shared by platforms and buildings, which differ only in how they round.
struct PaymentPace {
    // Payment speed at rest, units per second.
    static constexpr float COST_SPEED = 30.0f;
    // Each payment step is this much faster than the one before.
    static constexpr float COST_GROWTH = 1.05f;
    // Payment steps never come closer than this, seconds.
    static constexpr float MIN_STEP = 0.04f;

    float costSpeed = COST_SPEED; // payment speed
    float timer = 0;              // time to the next payment step

    // Counts this frame off the timer; true when a step is due, and the next one comes faster.
    bool Step(float delta) {
        timer -= delta;
        if (timer > 0) {
            return false;
        }
        const float old = costSpeed;
        costSpeed = old * COST_GROWTH;
        timer = std::max(1.0f / old, MIN_STEP);
        return true;
    }
    // Walking away: the next visit starts slow again; the timer runs on.
    void Leave() { costSpeed = COST_SPEED; }
};

} // namespace Quarn
