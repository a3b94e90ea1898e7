#pragma once

#include "game/buildings/BuildInteractiveScript.h"

namespace Quarn {

// The upgrade shop: walking into its zone opens the upgrade form.
class UpgradeBuildScript : public BuildInteractiveScript {
public:
};

} // namespace Quarn
