#pragma once

#include "game/GameContext.h"
#include "kernel/singleton/Singleton.h"

#include <memory>

namespace Kernel {
class EventDispatcher;
}
namespace Quarn {
class GameBaseController;
class QuarnMap;
} // namespace Quarn

namespace Game {

// The game-wide context: the controller, the map holder and the dispatcher of the game
// events, created once by Init and kept for the whole run. Everything reaches them here.
class QuarnContext : public Kernel::Singleton<QuarnContext> {
public:
    QuarnContext();
    ~QuarnContext();
    // Creates the controller, the map holder and the dispatcher, in that order, then runs
    // the controller's Init and the HUD's Init. A second call changes nothing.
    void Init();
    // One frame of the controller.
    void Update(float delta);
    // The controller's camera step, after every frame update.
    void LateUpdate(float delta);
    // The controller; null before Init.
    Quarn::GameBaseController* GameController() const { return m_GameController.get(); }
    // The map holder; null before Init.
    Quarn::QuarnMap* QuarnMap() const { return m_QuarnMap.get(); }
    // The dispatcher of the game events; null before Init.
    Kernel::EventDispatcher* Dispatcher() const { return m_Dispatcher.get(); }
    // The services handed down to the controller, its scripts and the bot; empty before Init.
    const Quarn::GameContext& Services() const { return m_Services; }

private:
    std::unique_ptr<Quarn::GameBaseController> m_GameController;
    std::unique_ptr<Quarn::QuarnMap> m_QuarnMap;
    std::unique_ptr<Kernel::EventDispatcher> m_Dispatcher;
    Quarn::GameContext m_Services; // points at the three above
};

} // namespace Game
