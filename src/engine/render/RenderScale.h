#pragma once

#include <glm/glm.hpp>

namespace Engine {

// How many pixels the 3D scene is drawn with; the UI is always drawn at the screen's own
// resolution, so it stays sharp while the scene under it is upscaled. Two things make the
// scene smaller than the screen: a cap on its pixels (a phone's screen has more of them than
// its GPU can fill at a steady rate, and nobody sees the difference at arm's length), and a
// dynamic factor that steps down while frames come slowly and back up while there is room.
class RenderScale {
public:
    // The dynamic factor's steps, applied to each side of the capped size: the last one draws
    // a quarter of the pixels.
    static constexpr float STEPS[] = {1.0f, 0.85f, 0.72f, 0.6f, 0.5f};
    static constexpr int STEP_COUNT = static_cast<int>(sizeof(STEPS) / sizeof(STEPS[0]));
    // Frames slower than this on average step the scene down (below 40 frames a second)...
    static constexpr float SLOW_FRAME = 1.0f / 40.0f;
    // ...and quicker than this step it back up (the screen's full 60).
    static constexpr float QUICK_FRAME = 1.0f / 55.0f;
    // A frame longer than this is a stall (a tab switch, a page hidden), not the scene's cost.
    static constexpr float STALL = 0.5f;
    // Seconds of frames averaged before stepping down, and the first wait before stepping up;
    // the wait doubles each time a step up had to be taken back, up to the longest.
    static constexpr float DOWN_WINDOW = 0.5f;
    static constexpr float UP_WINDOW = 2.0f;
    static constexpr float LONGEST_UP_WINDOW = 32.0f;

    // The most pixels the scene is drawn with; 0 (the default) for no cap.
    void SetPixelCap(long long pixels) { m_PixelCap = pixels > 0 ? pixels : 0; }
    long long GetPixelCap() const { return m_PixelCap; }
    // Turns the dynamic factor on or off; off, the factor goes back to 1.
    void SetDynamic(bool dynamic);
    bool IsDynamic() const { return m_Dynamic; }

    // Notes a frame's real length in seconds (the time since the last frame began).
    void AddFrame(float seconds);
    // The dynamic factor now, one of STEPS.
    float GetFactor() const { return STEPS[m_Step]; }
    // The size the scene is drawn at for a screen of width x height pixels: never larger than
    // the screen, never empty, with the screen's shape.
    glm::ivec2 SceneSize(int width, int height) const;

private:
    void Restart();

    long long m_PixelCap = 0;
    bool m_Dynamic = false;
    int m_Step = 0;
    float m_UpWindow = UP_WINDOW;
    bool m_JustSteppedUp = false; // the last change was a step up, not yet proved
    float m_QuickTime = 0;        // seconds of quick verdicts in a row
    float m_Time = 0;             // seconds of frames towards the next verdict
    int m_Frames = 0;
};

} // namespace Engine
