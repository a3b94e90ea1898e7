#include "game/controller/RunStory.h"

#include "data/lookups/UpgradeType.h"
#include "data/lookups/UpgradeValue.h"
#include "data/user/UserData.h"
#include "engine/core/Log.h"
#include "game/GameContext.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/utils/IntExtension.h"
#include "map/layout/BuildType.h"
#include "map/records/BuildData.h"
#include "map/records/PlatformData.h"

namespace Quarn {

namespace {

void AddTo(Kernel::SaveVariableInt& counter, int32_t value) {
    counter.SetValue(Kernel::IntExtension::SaturatingAdd(counter.Value(), value));
}

bool BoughtOut(const GameBaseController& controller) {
    if (controller.GetPlatformScripts().empty()) {
        return false; // no world built
    }
    for (const auto& script : controller.GetPlatformScripts()) {
        if (!script->Data()->Open) {
            return false;
        }
    }
    for (const auto& script : controller.GetBuildScripts()) {
        if (!script->GetData()->Open) {
            return false;
        }
    }
    return true;
}

} // namespace

void RunStory::Tick(float delta) {
    m_Unsaved += delta;
    if (m_Unsaved >= SAVE_STEP) {
        const auto whole = static_cast<int32_t>(m_Unsaved);
        m_Unsaved -= static_cast<float>(whole);
        AddTo(game.Context().User().PlaySeconds, whole);
    }
}

void RunStory::OnBuildBought(const BuildData& data) {
    if (data.ScriptableBuild.Type != BuildType::STORAGE) {
        return;
    }
    const std::optional<float> value = Game::UpgradeValue::Current(Game::UpgradeType::NPC_COUNT);
    AddTo(game.Context().User().WorkersHired, value ? Game::UpgradeValue::NpcCount(*value) : 0);
}

void RunStory::OnChestOpened() {
    AddTo(game.Context().User().ChestsFound, 1);
}

void RunStory::Check(int32_t worldId) {
    Game::UserData& user = game.Context().User();
    if (!BoughtOut(game) || !user.MarkBoughtOut(worldId) || !user.FinishDue()) {
        return;
    }
    // Remembered before anybody hears of it: the finish is told once, whatever the form does.
    user.FinishShown.SetValue(1);
    Engine::Log::Info("Both worlds are bought out after {0} s of play", user.PlaySeconds.Value());
    game.Context().Raise(QuarnEvent::FINISH);
}

} // namespace Quarn
