#pragma once

#include "game/buildings/BuildInteractiveScript.h"

namespace Quarn {

// The trade post: turns the player's sand into gold at the world's rate while the player stays in its zone.
class TradeBuildScript : public BuildInteractiveScript {
public:
};

} // namespace Quarn
