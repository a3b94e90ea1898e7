/*
 * Turns the bot's wishes into pointer events, at most one for each Feed call. Steer, Release, Tap
 * and Drag only record what is wanted, the latest call replacing the one before; Feed walks a
 * small state machine that starts from Free and returns to it after every touch. A waiting drag
 * goes before a tap, and either makes a held stick let go first, so two touches never overlap.
 */
#include "bot/BotFinger.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/characters/InputJoystick.h"

#include <algorithm>

namespace Game::Bot {

namespace {

// Where the stick rests on screen, as drawn by the start form.
void FindStick(Engine::Vector2& centre, float& radius) {
    if (const auto* stick = Engine::SceneManager::FindObjectOfType<Quarn::InputJoystick>()) {
        const auto geometry = stick->GetStickGeometry();
        centre = geometry.centre;
        radius = geometry.radius;
        return;
    }
    centre = {Engine::Screen::GetWidth() * 0.5f, Engine::Screen::GetHeight() * 0.2f};
    radius = Engine::Screen::GetWidth() * 0.15f;
}

} // namespace

void BotFinger::Steer(const Engine::Vector2& direction) {
    m_WantSteer = true;
    // A direction too short to normalise becomes zero, which keeps the finger resting on the
    // stick's centre instead of dividing by almost nothing.
    const float len = glm::length(direction);
    m_Direction = len > 1e-6f ? direction / len : Engine::Vector2{0, 0};
}

void BotFinger::Release() {
    m_WantSteer = false;
}

void BotFinger::Tap(const Engine::Vector2& position) {
    m_WantSteer = false;
    m_TapPending = true;
    m_TapAt = position;
}

void BotFinger::Drag(const Engine::Vector2& from, const Engine::Vector2& to) {
    m_WantSteer = false;
    m_DragPending = true;
    m_DragFrom = from;
    m_DragTo = to;
}

void BotFinger::Feed() {
    switch (m_State) {
    case State::Free:
        if (m_DragPending) {
            m_DragPending = false;
            m_DragFrame = 0;
            Engine::Input::FeedPointerDown(m_DragFrom);
            m_State = State::Dragging;
        } else if (m_TapPending) {
            m_TapPending = false;
            Engine::Input::FeedPointerDown(m_TapAt);
            m_State = State::Tapping;
        } else if (m_WantSteer) {
            // The stick's place is read only at the press, and later moves and the release reuse
            // it until the finger lifts.
            FindStick(m_Centre, m_Radius);
            Engine::Input::FeedPointerDown(m_Centre);
            m_State = State::Pressing;
        }
        break;
    case State::Pressing:
    case State::Held:
        if (!m_WantSteer || m_TapPending || m_DragPending) {
            Engine::Input::FeedPointerUp(m_Centre + m_Direction * m_Radius);
            m_State = State::Free;
            break;
        }
        Engine::Input::FeedPointerMove(m_Centre + m_Direction * m_Radius);
        m_State = State::Held;
        break;
    case State::Tapping:
        Engine::Input::FeedPointerUp(m_TapAt);
        m_State = State::Free;
        break;
    case State::Dragging: {
        ++m_DragFrame;
        const float t = std::min(1.0f, static_cast<float>(m_DragFrame) / static_cast<float>(DRAG_FRAMES));
        const Engine::Vector2 at = m_DragFrom + (m_DragTo - m_DragFrom) * t;
        // The press takes one call, calls 1 to 12 move by twelfths (call 3 is a quarter of the
        // way), and call 13 lifts at the end point, where t is capped at 1.
        if (m_DragFrame > DRAG_FRAMES) {
            Engine::Input::FeedPointerUp(at);
            m_State = State::Free;
        } else {
            Engine::Input::FeedPointerMove(at);
        }
        break;
    }
    }
}

} // namespace Game::Bot
