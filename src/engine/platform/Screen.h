#pragma once

#include <glm/glm.hpp>

namespace Engine {

// Raw values behind Screen; touched only through its functions.
struct ScreenState {
    int width = 540;
    int height = 1140;
    bool fullScreen = false;
    float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    float dpi = 160;
    int stamp = 1;
};

// The drawable area in pixels and the part of it not covered by notches or rounded corners.
// The window host sets the size; tests and layout checks may set it and simulate insets.
class Screen {
public:
    static int GetWidth() { return s.width; }
    static int GetHeight() { return s.height; }
    // Changes the resolution (the window host resizes its drawable to match).
    static void SetResolution(int width, int height, bool fullScreen);
    static bool IsFullScreen() { return s.fullScreen; }
    // x, y, width, height in pixels, origin bottom-left.
    static glm::vec4 GetSafeArea();
    // Simulated insets (pixels) from the left, right, top and bottom edges.
    static void SetSimulatedInsets(float left, float right, float top, float bottom);
    // Bumped on every change of size or safe area; layouts compare it.
    static int GetChangeStamp() { return s.stamp; }
    static float GetDpi() { return s.dpi; }
    static void SetDpi(float dpi) { s.dpi = dpi; }

private:
    static inline ScreenState s{};
};

} // namespace Engine
