#include "game/GameServices.h"

#include "engine/core/Scene.h"
#include "game/Engine.h"
#include "game/QuarnContext.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/timer/Timer.h"

namespace Quarn {

Kernel::IEventDispatcher& GameServices::Dispatcher() {
    if (Game::QuarnContext::HasInstance()) {
        if (Kernel::EventDispatcher* dispatcher = Game::QuarnContext::Instance()->Dispatcher()) {
            return *dispatcher;
        }
    }
    // Before the context is made (tests of single widgets, tools); the boot makes the context
    // before any form or stick exists, so nothing listens here in the game.
    static Kernel::EventDispatcher standalone;
    return standalone;
}

Kernel::Timer* GameServices::FindTimer() {
    Game::Host::Engine* host = Engine::SceneManager::FindObjectOfType<Game::Host::Engine>(true);
    return host ? host->GetComponent<Kernel::Timer>() : nullptr;
}

Kernel::Timer& GameServices::Timer() {
    return *Game::Host::Engine::Timer();
}

} // namespace Quarn
