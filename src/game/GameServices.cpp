#include "game/GameServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/timer/Timer.h"

namespace Quarn {

Kernel::IEventDispatcher& GameServices::Dispatcher() {
    // Lives for the whole run, like the context that will own it.
    static Kernel::EventDispatcher dispatcher;
    return dispatcher;
}

Kernel::Timer* GameServices::FindTimer() { return Engine::SceneManager::FindObjectOfType<Kernel::Timer>(); }

Kernel::Timer& GameServices::Timer() {
    if (Kernel::Timer* timer = FindTimer()) {
        return *timer;
    }
    Engine::GameObject* host = Engine::GameObject::Create("KernelEngine");
    Engine::GameObject::DontDestroyOnLoad(host);
    return *host->AddComponent<Kernel::Timer>();
}

} // namespace Quarn
