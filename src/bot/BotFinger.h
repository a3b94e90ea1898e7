#pragma once

#include "engine/core/Math.h"

namespace Game::Bot {

// The bot's one finger on the screen. It steers by holding the on-screen stick and pushing it a
// full radius the wanted way, and taps buttons where they are drawn; every touch goes through the
// same input path as a real finger. A press or release gets a frame of its own, as on a phone.
class BotFinger {
public:
    // Holds the stick pushed toward `direction` (x right = world east, y up = world north).
    void Steer(const Engine::Vector2& direction);
    // Lets go of the stick.
    void Release();
    // Taps the screen at `position` (pixels, origin bottom-left) once the finger is free.
    void Tap(const Engine::Vector2& position);
    // Drags from `from` to `to` (pixels, origin bottom-left) over a few frames, as a swipe.
    void Drag(const Engine::Vector2& from, const Engine::Vector2& to);
    // Feeds this frame's touch events; call once before every frame.
    void Feed();
    bool IsSteering() const { return m_State == State::Held; }
    bool IsBusy() const {
        return m_State == State::Tapping || m_State == State::Dragging || m_TapPending || m_DragPending;
    }

private:
    enum class State { Free, Pressing, Held, Tapping, Dragging };
    // Frames a swipe takes from press to release.
    static constexpr int DRAG_FRAMES = 12;
    State m_State = State::Free;
    bool m_WantSteer = false;
    Engine::Vector2 m_Direction{0, 0};
    Engine::Vector2 m_Centre{0, 0};
    float m_Radius = 0;
    bool m_TapPending = false;
    Engine::Vector2 m_TapAt{0, 0};
    bool m_DragPending = false;
    Engine::Vector2 m_DragFrom{0, 0};
    Engine::Vector2 m_DragTo{0, 0};
    int m_DragFrame = 0;
};

} // namespace Game::Bot
