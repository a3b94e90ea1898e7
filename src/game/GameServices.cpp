#include "game/GameServices.h"

#include "app/Engine.h"
#include "engine/core/Scene.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/timer/Timer.h"

namespace Quarn {

Kernel::IEventDispatcher& GameServices::Dispatcher() {
    // Lives for the whole run, like the context that will own it.
    static Kernel::EventDispatcher dispatcher;
    return dispatcher;
}

Kernel::Timer* GameServices::FindTimer() {
    Game::Host::Engine* host = Engine::SceneManager::FindObjectOfType<Game::Host::Engine>(true);
    return host ? host->GetComponent<Kernel::Timer>() : nullptr;
}

Kernel::Timer& GameServices::Timer() {
    return *Game::Host::Engine::Timer();
}

} // namespace Quarn
