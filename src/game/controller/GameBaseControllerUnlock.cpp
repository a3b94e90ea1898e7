// The unlock side of the game controller: what a bought platform or building or a level-up
// opens up, and the camera tour that shows the buildings a level-up has unlocked.
#include "data/lookups/SoundId.h"
#include "data/settings/GameSetting.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/characters/Ai.h"
#include "game/characters/Player.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"

#include <algorithm>

namespace Quarn {

void GameBaseController::OnPlatformOpen(PlatformData& data) {
    data.Open = true;
    auto it = mapData->allPlatform.find(data.Index);
    if (it != mapData->allPlatform.end()) {
        mapData->AddOpenPlatform(it->second);
    }
    mapData->OnPlatformOpen(data);
    for (size_t i = 0; i < holeScripts.size(); ++i) {
        if (holeScripts[i]->Data()->Index == data.Index) {
            holeScripts[i]->OnPlatformOpen();
        }
    }
    for (size_t i = 0; i < decorationScripts.size(); ++i) {
        DecorationScript& deco = *decorationScripts[i];
        if (deco.Data()->Index == data.Index) {
            deco.OnPlatformOpen();
            mapData->SetCollisionActive(*deco.Data(), true);
        }
    }
    for (size_t i = 0; i < treasureScripts.size(); ++i) {
        TreasureScript& treasure = *treasureScripts[i];
        if (treasure.Data()->Index == data.Index) {
            treasure.OnPlatformOpen();
            mapData->SetCollisionActive(*treasure.Data(), true);
        }
    }
    CheckUnlockBuild();
    FirstHints::Done(FirstHints::BUY);
    runStory.Check(*this, Game::UserData::Instance().World.Value());
}

void GameBaseController::OnBuildOpen(BuildData& data) {
    data.Open = true;
    mapData->OnBuildOpen(data);
    CheckUnlockBuild();
    runStory.OnBuildBought(data);
    FirstHints::Done(FirstHints::BUY);
    runStory.Check(*this, Game::UserData::Instance().World.Value());
}

// Runs after each platform or building purchase. It asks the map for the unlocked records and
// passes each one to its script. A record without a script is skipped silently.
void GameBaseController::CheckUnlockBuild() {
    for (const std::shared_ptr<BuildData>& build : mapData->GetNewUnlockBuild()) {
        for (size_t i = 0; i < buildScripts.size(); ++i) {
            // The script of this very record: two buildings may share a platform.
            if (buildScripts[i]->GetData() == build.get()) {
                buildScripts[i]->OnPlatformOpen();
                break;
            }
        }
    }
}

void GameBaseController::OnLevelUp(Kernel::Event* /*e*/) {
    Game::SoundExtension::PlaySound(Game::SoundId::LEVEL_UP);
    unlockBuilds.clear();
    const int32_t level = Context().User().Level.Value();
    for (size_t i = 0; i < buildScripts.size(); ++i) {
        BuildScript* build = buildScripts[i].get();
        // Only what this level-up unlocks: a building whose lock came off earlier is not toured
        // again, and one whose level was jumped past is.
        if (build->UnlockByLevel(level) && build->GetUnlockLevel() > tourLevel) {
            unlockBuilds.push_back(build);
        }
    }
    tourLevel = level;
    Player* p = player.Get();
    if (unlockBuilds.empty() || !p) {
        return;
    }
    const Engine::Vector3 at = p->CacheTransform()->GetPosition();
    focusPos = {at.x, 0.0f, at.z};
    Engine::Log::Info("Level {0} unlocks {1} building(s): the camera shows them", level, unlockBuilds.size());
    StartFocusBuild();
}

void GameBaseController::OnTreasureOpen(TreasureScript* treasure) {
    if (!treasure) {
        return;
    }
    if (CurrentWorldData) {
        CurrentWorldData->SetTreasureOpened(treasure->Data()->GetUid());
    }
    mapData->SetCollisionActive(*treasure->Data(), false);
    runStory.OnChestOpened();
    FirstHints::Done(FirstHints::CHEST);
}

Ai* GameBaseController::CreateAi(StorageScript* storage) {
    if (!storage) {
        return nullptr;
    }
    Engine::GameObject* obj = Context().Pools().Alloc(AI_POOL);
    if (!obj) {
        Engine::Log::Error("no scene pool '{0}' to create a worker from", AI_POOL);
        return nullptr;
    }
    obj->SetActive(true);
    obj->GetTransform()->SetPosition(storage->GetActionZonePos());
    Ai* worker = obj->GetOrAddComponent<Ai>();
    worker->SetContext(&Context());
    worker->ActionZonePos = storage->GetActionZonePos();
    worker->StorageScript = storage;
    ai.push_back(worker);
    return worker;
}

// Prepares a camera flight from the current focusPos to the target; UpdateFocus then carries it
// out frame by frame. If the travel time were 2, a way of 30 would need a speed of at least 15.
void GameBaseController::StartFocus(const Engine::Vector3& target, QuarnGameStatus status) {
    const Engine::Vector3 flat{target.x, 0.0f, target.z};
    const Engine::Vector3 way = flat - focusPos;
    const float length = glm::length(way);
    // At least the camera speed, and never longer than the travel time.
    cameraFocusSpeed = std::max(Game::GameSetting::CAMERA_SPEED, length / FOCUS_TRAVEL_TIME);
    // Already at the target, the division would yield NaN and spoil focusPos for good. A zero
    // direction lets the next update count as arrival.
    cameraFocusDirection = length > 0 ? way / length : Engine::Vector3(0.0f);
    SetStatus(status);
}

void GameBaseController::StartFocusBuild() {
    if (!unlockBuilds.empty()) {
        StartFocus(unlockBuilds.front()->GetFocusPos(), QuarnGameStatus::FOCUS_TO_BUILD);
    }
}

// Without a player there is nothing to fly back to, so the game resumes at once instead of staying
// in a camera state.
void GameBaseController::StartFocusPlayer() {
    if (Player* p = player.Get()) {
        StartFocus(p->CacheTransform()->GetPosition(), QuarnGameStatus::FOCUS_TO_PLAYER);
    } else {
        SetStatus(QuarnGameStatus::START);
    }
}

void GameBaseController::TestFocusPoint(const Engine::Vector3& point) {
    // FocusTarget reads this on every update of the flight, so it has to be stored as well as
    // passed on.
    focusTargetPos = point;
    StartFocus(point, QuarnGameStatus::FOCUS_TO_POINT);
}

Engine::Vector3 GameBaseController::FocusTarget() const {
    Engine::Vector3 target = focusTargetPos;
    if (GameStatus == QuarnGameStatus::FOCUS_TO_BUILD && !unlockBuilds.empty()) {
        target = unlockBuilds.front()->GetFocusPos();
    } else if (GameStatus == QuarnGameStatus::FOCUS_TO_PLAYER) {
        Player* p = player.Get();
        // A player lost on the way makes the current focus the target. The distance is then 0 and
        // the flight ends in the same update.
        target = p ? p->CacheTransform()->GetPosition() : focusPos;
    }
    target.y = 0;
    return target;
}

// Moves the focus one step and changes state on arrival: a building or point leads to the hold,
// the player back to the running game.
void GameBaseController::UpdateFocus(float delta) {
    if (GameStatus == QuarnGameStatus::FOCUS_TO_BUILD && unlockBuilds.empty()) {
        StartFocusPlayer(); // the world changed under the tour
        return;
    }
    const Engine::Vector3 target = FocusTarget();
    const float distance = glm::length(target - focusPos);
    const float step = cameraFocusSpeed * delta;
    // The step is capped by the remaining distance, so the camera never overshoots. With steps of
    // 1 and 3.5 to go, three full moves leave 0.5, and the fourth covers just that and arrives.
    focusPos += cameraFocusDirection * std::min(step, distance);
    if (step < distance) {
        return;
    }
    switch (GameStatus) {
    case QuarnGameStatus::FOCUS_TO_POINT:
        SetStatus(QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE);
        focusCounter.Reset();
        break;
    case QuarnGameStatus::FOCUS_TO_BUILD:
        SetStatus(QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE);
        focusCounter.Reset();
        // The list cannot be empty here, because the check at the top has already turned back to
        // the player.
        unlockBuilds.front()->ShowUnlockLevel();
        break;
    default:
        SetStatus(QuarnGameStatus::START);
        Engine::Log::Info("The camera is back with the player");
        break;
    }
}

// Waits at the shown target until the counter runs out, then takes the building off the list and
// flies on. With two buildings the first hold leads to the second building, the second hold to the
// player.
void GameBaseController::UpdateFocusHold(float delta) {
    if (!focusCounter.Increase(delta)) {
        return;
    }
    // A hold after TestFocusPoint can get here with nothing in the list.
    if (!unlockBuilds.empty()) {
        unlockBuilds.erase(unlockBuilds.begin());
    }
    if (unlockBuilds.empty()) {
        StartFocusPlayer();
    } else {
        StartFocusBuild();
    }
}

} // namespace Quarn
