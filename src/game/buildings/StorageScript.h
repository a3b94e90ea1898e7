#pragma once

#include "game/buildings/SandBuildScript.h"

#include <cstdint>

namespace Quarn {

// The storage: home of the workers, who carry sand into it. It employs as many workers as the
// worker-count upgrade gives, created once per world build and one more for each count bought.
class StorageScript : public SandBuildScript {
public:
    // Capacity from the storage-capacity upgrade.
    void OnLevelUpdate() override;
    // Capacity (type 6) or more workers (type 7).
    void UpgradeHandle(Kernel::Event* e) override;
    // True when the storage holds its capacity; workers then wait with their sand.
    bool IsFull() const { return sandValue >= static_cast<float>(sandMaxValue); }

    int32_t GetTotalNpcCount() const { return totalNpcCount; }
    int32_t GetNpcCount() const { return npcCount; }

protected:
    // Creates the workers it is entitled to.
    void OnSandBuildOpen() override;

private:
    void CreateWorkers(int32_t count);

    int32_t totalNpcCount = 0; // workers wanted
    int32_t npcCount = 0;      // workers created
};

} // namespace Quarn
