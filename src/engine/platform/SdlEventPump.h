#pragma once

#include "engine/core/Math.h"

#include <SDL.h>
#include <functional>

namespace Engine {

// Turns SDL events into the engine's input, screen and lifecycle calls: the left mouse
// button and the first finger drive Input's pointer (y flipped to our bottom-left origin,
// window units scaled to drawable pixels), arrows and WASD drive the key axis, size
// changes reach Screen, going to and coming back from the background calls `onPause`.
class SdlEventPump {
public:
    // Called with true when the app goes to the background, false when it comes back.
    std::function<void(bool)> onPause;
    // Escape (or the phone's back button) was pressed.
    std::function<void()> onBack;
    // F11 was pressed.
    std::function<void()> onToggleFullscreen;

    // The window's size in window units and in drawable pixels, for coordinate conversion.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Handles one event; false when the event asks the app to quit.
    bool Handle(const SDL_Event& event);
    // Handles every waiting event; false when one asked to quit.
    bool Poll();
    // Window units (origin top-left) to screen pixels (origin bottom-left).
    Vector2 ToScreen(float x, float y) const;
    bool IsPaused() const { return m_Paused; }
    // Goes to or comes back from the background (calls `onPause` on a change). The browser's
    // page calls it directly when it is hidden, before SDL's own event arrives.
    void SetPaused(bool paused);

private:
    void OnKey(SDL_Keycode key, bool down);

    int m_WindowWidth = 1, m_WindowHeight = 1;
    int m_DrawableWidth = 1, m_DrawableHeight = 1;
    bool m_MouseDown = false;
    bool m_FingerDown = false;
    SDL_FingerID m_Finger = 0;
    bool m_Paused = false;
    bool m_Left = false, m_Right = false, m_Up = false, m_Down = false;
};

} // namespace Engine
