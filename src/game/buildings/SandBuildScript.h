#pragma once

#include "game/buildings/BuildInteractiveScript.h"

namespace Kernel {
class Event;
}

namespace Quarn {

// A building that holds a capped amount of sand and hands it to the player who walks into its zone; base of
// the storage and the sand generator.
class SandBuildScript : public BuildInteractiveScript {
public:
    // An upgrade was bought; the event carries its type.
    virtual void UpgradeHandle(Kernel::Event* /*e*/) {}
    // Re-reads the values that follow the upgrade levels.
    virtual void OnLevelUpdate() {}
};

} // namespace Quarn
