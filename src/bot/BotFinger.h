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
    // Feeds this frame's touch events; call once before every frame.
    void Feed();
    bool IsSteering() const { return m_State == State::Held; }
    bool IsBusy() const { return m_State == State::Tapping || m_TapPending; }

private:
    enum class State { Free, Pressing, Held, Tapping };
    State m_State = State::Free;
    bool m_WantSteer = false;
    Engine::Vector2 m_Direction{0, 0};
    Engine::Vector2 m_Centre{0, 0};
    float m_Radius = 0;
    bool m_TapPending = false;
    Engine::Vector2 m_TapAt{0, 0};
};

} // namespace Game::Bot
