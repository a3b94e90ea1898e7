#pragma once

#include "game/buildings/SandBuildScript.h"
#include "kernel/counter/Counter.h"

namespace Quarn {

// The sand generator: once finished it makes sand every second, up to its capacity, for the
// player to collect.
class SandAutoGeneratorScript : public SandBuildScript {
public:
    // The sand building's part, then one production step a second.
    void UpdateLogic(float delta) override;
    // Rate and capacity from the generator upgrades.
    void OnLevelUpdate() override;
    // Rate (type 8) or capacity (type 9).
    void UpgradeHandle(Kernel::Event* e) override;

    float GetAddSpeed() const { return addSpeed; }

private:
    float addSpeed = 0;               // sand a second; 0 until finished
    Kernel::Counter addCounter{1.0f}; // the one-second period
};

} // namespace Quarn
