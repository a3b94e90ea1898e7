#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void RenderScale::SetDynamic(bool dynamic) {
    m_Dynamic = dynamic;
    if (!dynamic) {
        m_Step = 0;
    }
    m_UpWindow = UP_WINDOW;
    m_JustSteppedUp = false;
    m_QuickTime = 0;
    Restart();
}

void RenderScale::Restart() {
    m_Time = 0;
    m_Frames = 0;
}

void RenderScale::AddFrame(float seconds) {
    if (!m_Dynamic || !(seconds > 0.0f) || seconds > STALL) {
        return;
    }
    m_Time += seconds;
    ++m_Frames;
    if (m_Time < DOWN_WINDOW) {
        return;
    }
    // One verdict for every half second of frames.
    const float mean = m_Time / static_cast<float>(m_Frames);
    Restart();
    if (mean > SLOW_FRAME) {
        m_Step = std::min(m_Step + 1, STEP_COUNT - 1);
        if (m_JustSteppedUp) {
            // The step up did not hold: wait longer before the next try, so a scene on the
            // edge between two steps does not flicker between them.
            m_UpWindow = std::min(m_UpWindow * 2.0f, LONGEST_UP_WINDOW);
        }
        m_JustSteppedUp = false;
        m_QuickTime = 0;
        return;
    }
    m_JustSteppedUp = false;
    if (mean >= QUICK_FRAME) {
        m_QuickTime = 0; // fast enough to hold, not to grow
        return;
    }
    m_QuickTime += DOWN_WINDOW;
    if (m_QuickTime >= m_UpWindow && m_Step > 0) {
        --m_Step;
        m_JustSteppedUp = true;
        m_QuickTime = 0;
    }
}

glm::ivec2 RenderScale::SceneSize(int width, int height) const {
    width = std::max(1, width);
    height = std::max(1, height);
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    double factor = GetFactor();
    if (m_PixelCap > 0 && pixels > static_cast<double>(m_PixelCap)) {
        factor *= std::sqrt(static_cast<double>(m_PixelCap) / pixels);
    }
    const auto side = [factor](int length) {
        return std::clamp(static_cast<int>(std::lround(length * factor)), 1, length);
    };
    return {side(width), side(height)};
}

} // namespace Engine
