#include "bot/BotFinger.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/characters/InputJoystick.h"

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

void BotFinger::Feed() {
    switch (m_State) {
    case State::Free:
        if (m_TapPending) {
            m_TapPending = false;
            Engine::Input::FeedPointerDown(m_TapAt);
            m_State = State::Tapping;
        } else if (m_WantSteer) {
            FindStick(m_Centre, m_Radius);
            Engine::Input::FeedPointerDown(m_Centre);
            m_State = State::Pressing;
        }
        break;
    case State::Pressing:
    case State::Held:
        if (!m_WantSteer || m_TapPending) {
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
    }
}

} // namespace Game::Bot
