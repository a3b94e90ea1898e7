#pragma once

#include "game/buildings/BuildInteractiveScript.h"

namespace Quarn {

// The upgrade shop: walking into its zone opens the upgrade form with the shop as user data.
class UpgradeBuildScript : public BuildInteractiveScript {
public:
    void OnPlayerEnterActionZone() override;
};

} // namespace Quarn
