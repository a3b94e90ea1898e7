/*
 * Holds one shared size and set of insets; both setters here bump the stamp even when the values
 * stay the same.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.fullScreen = fullScreen;
    ++s.stamp;
}

glm::vec4 Screen::GetSafeArea() {
    // Insets wider than the screen give 0, not a negative size: width 100 with 60 on each side.
    const float w = std::max(0.0f, s.width - s.insetLeft - s.insetRight);
    const float h = std::max(0.0f, s.height - s.insetTop - s.insetBottom);
    return {s.insetLeft, s.insetBottom, w, h};
}

void Screen::SetSimulatedInsets(float left, float right, float top, float bottom) {
    s.insetLeft = left;
    s.insetRight = right;
    s.insetTop = top;
    s.insetBottom = bottom;
    ++s.stamp;
}

} // namespace Engine
