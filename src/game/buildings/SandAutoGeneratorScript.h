#pragma once

#include "game/buildings/SandBuildScript.h"

namespace Quarn {

// The sand generator: produces sand by itself every second.
class SandAutoGeneratorScript : public SandBuildScript {
public:
};

} // namespace Quarn
