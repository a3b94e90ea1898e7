#pragma once

#include "game/GameContext.h"

namespace Quarn {

// What a script, character or drop keeps of the context it was handed: until it is handed one,
// the detached context (no controller).
class GameContextUser {
public:
    // Hands the context on; null means the detached one. The context must outlive the user.
    void SetContext(const GameContext* value) { context = value ? value : &GameContext::Detached(); }
    // The context handed on.
    const GameContext& Context() const { return *context; }
    // The controller's public face, or null outside a game.
    GameBaseController* Controller() const { return context->Controller; }

private:
    const GameContext* context = &GameContext::Detached();
};

} // namespace Quarn
