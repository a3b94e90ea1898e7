#pragma once

#include "kernel/utils/Payload.h"

#include <cstdint>
#include <string_view>

namespace Game {
class BootDefined;
class UserData;
} // namespace Game
namespace Kernel {
class EventDispatcher;
class ScenePoolManager;
} // namespace Kernel

namespace Quarn {

class GameBaseController;
class QuarnMap;
struct ScriptableWorld;

// The services a world's scripts, characters, drops and the bot use, handed to them when they
// are made (the controller hands on the one the context gave it), so none of them reaches for
// a global. The controller, the map holder and the dispatcher live as long as the context that
// owns them; the save and the scene pools are lazily made singletons of their own, which tests
// replace between steps, so they are looked up when asked for; so are the worlds' layouts (kept
// for the whole run, emptied by tests) and the game scene's look (which comes with the scene).
class GameContext {
public:
    // The controller's public face; null in a context that has not been set up.
    GameBaseController* Controller = nullptr;
    // The map holder that draws the floor; null when there is none.
    QuarnMap* Map = nullptr;
    // The dispatcher of the game events; null when there is none.
    Kernel::EventDispatcher* Events = nullptr;

    // Raises a game event on the dispatcher; nothing when there is none.
    void Raise(std::string_view type, Kernel::Payload data = {}) const;
    // The player's save.
    Game::UserData& User() const;
    // The scene pools.
    Kernel::ScenePoolManager& Pools() const;
    // The layout of world `worldId`, or null (logged) when it has none.
    const ScriptableWorld* Layout(int32_t worldId) const;
    // The loaded game scene's designer-set look (floor, water), or null when no game scene woke.
    Game::BootDefined* Look() const;

    // The context of a script made outside any game (tests of single scripts): no controller,
    // map or dispatcher; the save and the pools as ever.
    static const GameContext& Detached();
};

} // namespace Quarn
