#pragma once

#include "engine/core/Math.h"

namespace Quarn {

// The ballistic jump from one point to another (the player boarding a boat): rises to
// `height` above the start, then falls to the end's height, moving evenly across the ground.
class UpcastMotion {
public:
    // Prepares a jump; the apex is raised to the end's height when that is higher.
    void SetInfo(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float height, float g);
    // Advances the jump by `delta` seconds.
    void Update(float delta);
    // True once the whole flight time has run.
    bool IsComplete() const { return runDelta >= duration; }
    // The current point of the jump.
    const Engine::Vector3& GetPosition() const { return nowPos; }
    // Rise time, seconds.
    float GetRiseTime() const { return t1; }
    // Fall time, seconds.
    float GetFallTime() const { return t2; }
    // Whole flight time, seconds.
    float GetDuration() const { return duration; }
    // Seconds flown so far.
    float GetRunDelta() const { return runDelta; }
    // Apex height above the start.
    float GetHeight() const { return height; }

private:
    Engine::Vector3 startPos{0.0f};            // where the jump began
    Engine::Vector3 nowPos{0.0f};              // where it is now
    Engine::Vector3 horizontalDirection{0.0f}; // unit ground-plane direction to the end
    float horizontalDistance = 0;              // ground distance to the end
    float height = 0;                          // apex above the start
    float g = 0;                               // gravity
    float ySpeed = 0;                          // upward speed at the start
    float t1 = 0;                              // rise time
    float t2 = 0;                              // fall time
    float duration = 0;                        // t1 + t2
    float runDelta = 0;                        // time flown so far
};

} // namespace Quarn
