#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

class GameBaseController;
class GameContext;

// The first-time guidance: one hint at a time, picked from what the game shows now, each shown
// until its action has been done once and never again after (the save keeps what was done).
class FirstHints {
public:
    // The hints, in the order they are offered; the numbers are kept in the save.
    enum Hint : int32_t {
        NONE = 0,
        DRAG = 1,  // how to move: until the digger first moves
        DIG = 2,   // over the nearest hole: until the first stroke lands
        BUY = 3,   // over the first thing the player can afford: until the first purchase
        CHEST = 4, // over the first chest in sight: until one is opened
        TRADE = 5, // over the trade post once there is sand to trade: until the first trade
    };
    // Sand worth pointing the trade post out for.
    static constexpr int32_t TRADE_SAND = 30;

    // What the answer of Pick depends on besides where the digger stands: while these stay the
    // same, so does the hint (a reader picks again only when they changed, not every frame).
    struct Inputs {
        int32_t sand = -1, gold = -1, level = -1, world = -1, hintsDone = -1;
        uint32_t worldRevision = 0;
        bool started = false;
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const GameBaseController& controller);
    // The hint to show now and, for all but DRAG, the point in the world it marks.
    static Hint Pick(const GameBaseController& controller, Engine::Vector3& anchor);
    // The action of `hint` was done: the save of `context` keeps it.
    static void Done(const GameContext& context, Hint hint);
};

} // namespace Quarn
