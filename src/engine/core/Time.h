#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. Scaled time stops when the time scale is 0; unscaled time never does.
// Set by the Runtime once per frame and constant within a frame.
// The clock's values; written only by the Runtime.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

class Time {
public:
    // Seconds of scaled game time since start.
    static double GetTimeAsDouble() { return s.time; }
    static float GetTime() { return static_cast<float>(s.time); }
    static float GetDeltaTime() { return s.deltaTime; }
    static float GetUnscaledTime() { return static_cast<float>(s.unscaledTime); }
    static float GetUnscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float GetTimeScale() { return s.timeScale; }
    // Negative values count as 0.
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    // Frames begun since start; the first frame is 1.
    static int64_t GetFrameCount() { return s.frameCount; }
    // Seconds since the process started, read from the wall clock (logs, benchmarks).
    static double GetRealtimeSinceStartup();

private:
    friend class Runtime;
    static inline TimeState s{};
};

} // namespace Engine
