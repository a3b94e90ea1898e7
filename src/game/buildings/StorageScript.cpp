#include "game/buildings/StorageScript.h"

#include "data/lookups/UpgradeType.h"
#include "data/lookups/UpgradeValue.h"
#include "data/user/UserData.h"
#include "engine/core/Log.h"
#include "game/controller/GameBaseController.h"
#include "kernel/events/Event.h"

namespace Quarn {

namespace {

// Without a value for the upgrade this is 0, so no worker is created.
int32_t WantedWorkers() {
    const std::optional<float> value = Game::UpgradeValue::Current(Game::UpgradeType::NPC_COUNT);
    return value ? Game::UpgradeValue::NpcCount(*value) : 0;
}

} // namespace

void StorageScript::OnSandBuildOpen() {
    const int32_t n = WantedWorkers();
    totalNpcCount = n;
    npcCount = n;
    Engine::Log::Info("创建AI");
    CreateWorkers(n);
}

void StorageScript::OnLevelUpdate() {
    if (const std::optional<float> value =
            Game::UpgradeValue::Current(Game::UpgradeType::NPC_HOUSE_CAPACITY)) {
        sandMaxValue = Game::UpgradeValue::HouseCapacity(*value);
    }
    RefreshSandView();
}

void StorageScript::UpgradeHandle(Kernel::Event* e) {
    const int32_t* type = e ? std::any_cast<int32_t>(&e->Data()) : nullptr;
    if (!type) {
        return;
    }
    if (*type == Game::UpgradeType::NPC_HOUSE_CAPACITY) {
        OnLevelUpdate();
    } else if (*type == Game::UpgradeType::NPC_COUNT) {
        const int32_t t = WantedWorkers();
        totalNpcCount = t;
        // Workers already employed stay; a count that falls creates none.
        if (t > npcCount) {
            Game::UserData& user = Context().User();
            user.WorkersHired.SetValue(user.WorkersHired.Value() + (t - npcCount));
            CreateWorkers(t - npcCount);
            npcCount = t;
        }
    }
}

void StorageScript::CreateWorkers(int32_t count) {
    GameBaseController* controller = Controller();
    if (!controller) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        controller->CreateAi(this);
    }
}

} // namespace Quarn
