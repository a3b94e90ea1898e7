#include "game/Engine.h"

#include "engine/core/GameObject.h"
#include "kernel/timer/Timer.h"

namespace Game::Host {

Engine* Engine::Instance() {
    if (Engine* host = s_Instance.Get()) {
        return host;
    }
    ::Engine::GameObject* object = ::Engine::GameObject::Create(OBJECT_NAME);
    ::Engine::GameObject::DontDestroyOnLoad(object);
    Engine* host = object->AddComponent<Engine>();
    s_Instance = host;
    return host;
}

Kernel::Timer* Engine::Timer() {
    Engine* host = Instance();
    if (Kernel::Timer* timer = host->m_Timer.Get()) {
        return timer;
    }
    Kernel::Timer* timer = host->GetGameObject()->AddComponent<Kernel::Timer>();
    host->m_Timer = timer;
    return timer;
}

} // namespace Game::Host
