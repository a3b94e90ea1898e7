/*
 * Adds timed production on top of the sand building: UpdateLogic feeds AddSand, and upgrade events
 * reload rate and capacity through OnLevelUpdate.
 */
#include "game/buildings/SandAutoGeneratorScript.h"

#include "data/lookups/UpgradeType.h"
#include "data/lookups/UpgradeValue.h"
#include "kernel/events/Event.h"

namespace Quarn {

void SandAutoGeneratorScript::UpdateLogic(float delta) {
    SandBuildScript::UpdateLogic(delta);
    if (!IsOpened()) {
        return; // an unfinished generator makes nothing
    }
    // At most one batch is made per call, however long the frame.
    if (addCounter.Increase(delta)) {
        AddSand(addSpeed);
        addCounter.Reset();
    }
}

// A missing upgrade value leaves the current field as it is.
void SandAutoGeneratorScript::OnLevelUpdate() {
    if (const auto speed = Game::UpgradeValue::Current(Game::UpgradeType::AUTO_GENERATE_SPEED)) {
        addSpeed = *speed;
    }
    if (const auto capacity = Game::UpgradeValue::Current(Game::UpgradeType::AUTO_GENERATE_CAPACITY)) {
        sandMaxValue = Game::UpgradeValue::GeneratorCapacity(*capacity);
    }
    RefreshSandView();
}

void SandAutoGeneratorScript::UpgradeHandle(Kernel::Event* e) {
    // The pointer form of any_cast gives null for another payload type, so such events are
    // ignored.
    const int32_t* type = e ? std::any_cast<int32_t>(&e->Data()) : nullptr;
    if (type && (*type == Game::UpgradeType::AUTO_GENERATE_SPEED ||
                 *type == Game::UpgradeType::AUTO_GENERATE_CAPACITY)) {
        OnLevelUpdate();
    }
}

} // namespace Quarn
