#include "engine/platform/SdlEventPump.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

void SdlEventPump::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because ToScreen divides by the window size.
    m_WindowWidth = std::max(1, windowWidth);
    m_WindowHeight = std::max(1, windowHeight);
    m_DrawableWidth = std::max(1, drawableWidth);
    m_DrawableHeight = std::max(1, drawableHeight);
}

Vector2 SdlEventPump::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(m_DrawableWidth) / static_cast<float>(m_WindowWidth);
    const float sy = static_cast<float>(m_DrawableHeight) / static_cast<float>(m_WindowHeight);
    // With a 540 x 1140 window and a 1080 x 2280 drawable both scales are 2, so (270, 285) becomes
    // (540, 2280 - 570) = (540, 1710).
    return {x * sx, static_cast<float>(m_DrawableHeight) - y * sy};
}

void SdlEventPump::SetPaused(bool paused) {
    // Minimizing and hiding can both report the same change, so a repeat stops here and onPause
    // runs once.
    if (paused == m_Paused) {
        return;
    }
    // Stored before the callback, so that IsPaused already gives the new answer inside it.
    m_Paused = paused;
    if (onPause) {
        onPause(paused);
    }
}

void SdlEventPump::OnKey(SDL_Keycode key, bool down) {
    switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
        m_Left = down;
        break;
    case SDLK_RIGHT:
    case SDLK_d:
        m_Right = down;
        break;
    case SDLK_UP:
    case SDLK_w:
        m_Up = down;
        break;
    case SDLK_DOWN:
    case SDLK_s:
        m_Down = down;
        break;
    default:
        return;
    }
    // Each direction is remembered on its own so that opposite keys cancel: left and right
    // together give 0, and letting go of right then gives -1.
    const float x = (m_Right ? 1.0f : 0.0f) - (m_Left ? 1.0f : 0.0f);
    const float y = (m_Up ? 1.0f : 0.0f) - (m_Down ? 1.0f : 0.0f);
    Input::FeedKeyAxis({x, y});
}

bool SdlEventPump::Handle(const SDL_Event& e) {
    // The pointer follows the mouse or the first finger, whichever went down first.
    const auto fingerPos = [&](float nx, float ny) {
        return Vector2(nx * static_cast<float>(m_DrawableWidth),
                       (1.0f - ny) * static_cast<float>(m_DrawableHeight));
    };
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !m_FingerDown) {
            m_MouseDown = true;
            Input::FeedPointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_MouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
            Input::FeedPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_MouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
            m_MouseDown = false;
            Input::FeedPointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
        if (!m_FingerDown && !m_MouseDown) {
            m_FingerDown = true;
            m_Finger = e.tfinger.fingerId;
            Input::FeedPointerDown(fingerPos(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (m_FingerDown && e.tfinger.fingerId == m_Finger) {
            Input::FeedPointerMove(fingerPos(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (m_FingerDown && e.tfinger.fingerId == m_Finger) {
            m_FingerDown = false;
            Input::FeedPointerUp(fingerPos(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) {
            break;
        }
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && onBack) {
            onBack();
        } else if (e.key.keysym.sym == SDLK_F11 && onToggleFullscreen) {
            onToggleFullscreen();
        } else {
            OnKey(e.key.keysym.sym, true);
        }
        break;
    case SDL_KEYUP:
        OnKey(e.key.keysym.sym, false);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            SetPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            SetPaused(false);
        }
        break;
    default:
        break;
    }
    return true;
}

bool SdlEventPump::Poll() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        // Handle stands first so that events queued after a quit are still handled; the other
        // order would skip them once keepGoing is false.
        keepGoing = Handle(e) && keepGoing;
    }
    return keepGoing;
}

} // namespace Engine
