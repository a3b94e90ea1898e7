#pragma once

#include "game/buildings/BuildInteractiveScript.h"

namespace Quarn {

// A boat pier: walking into its zone offers the trip to the next or the previous world.
class BoatScript : public BuildInteractiveScript {
public:
    // True for the pier that leaves for the next world, false for the one that arrives from it.
    bool IsExit = false;
};

} // namespace Quarn
