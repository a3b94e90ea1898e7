#include "game/controller/UnlockTour.h"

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
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"

#include <algorithm>

namespace Quarn {

void UnlockTour::OnLevelUp(Kernel::Event* /*e*/) {
    Game::SoundExtension::PlaySound(Game::SoundId::LEVEL_UP);
    unlockBuilds.clear();
    const int32_t level = game.Context().User().Level.Value();
    const auto& builds = game.GetBuildScripts();
    for (size_t i = 0; i < builds.size(); ++i) {
        BuildScript* build = builds[i].get();
        // Only what this level-up unlocks: a building whose lock came off earlier is not toured
        // again, and one whose level was jumped past is.
        if (build->UnlockByLevel(level) && build->GetUnlockLevel() > tourLevel) {
            unlockBuilds.push_back(build);
        }
    }
    tourLevel = level;
    Player* p = game.GetPlayer();
    if (unlockBuilds.empty() || !p) {
        return;
    }
    const Engine::Vector3 at = p->CacheTransform()->GetPosition();
    focusPos = {at.x, 0.0f, at.z};
    Engine::Log::Info("Level {0} unlocks {1} building(s): the camera shows them", level, unlockBuilds.size());
    StartFocusBuild();
}

void UnlockTour::StartFocus(const Engine::Vector3& target, QuarnGameStatus status) {
    const Engine::Vector3 flat{target.x, 0.0f, target.z};
    const Engine::Vector3 way = flat - focusPos;
    const float length = glm::length(way);
    // At least the camera speed, and never longer than the travel time.
    cameraFocusSpeed = std::max(Game::GameSetting::CAMERA_SPEED, length / FOCUS_TRAVEL_TIME);
    cameraFocusDirection = length > 0 ? way / length : Engine::Vector3(0.0f);
    game.SetGameStatus(status);
}

void UnlockTour::StartFocusBuild() {
    if (!unlockBuilds.empty()) {
        StartFocus(unlockBuilds.front()->GetFocusPos(), QuarnGameStatus::FOCUS_TO_BUILD);
    }
}

void UnlockTour::StartFocusPlayer() {
    if (Player* p = game.GetPlayer()) {
        StartFocus(p->CacheTransform()->GetPosition(), QuarnGameStatus::FOCUS_TO_PLAYER);
    } else {
        game.SetGameStatus(QuarnGameStatus::START);
    }
}

void UnlockTour::TestFocusPoint(const Engine::Vector3& point) {
    focusTargetPos = point;
    StartFocus(point, QuarnGameStatus::FOCUS_TO_POINT);
}

Engine::Vector3 UnlockTour::FocusTarget() const {
    Engine::Vector3 target = focusTargetPos;
    if (game.GetGameStatus() == QuarnGameStatus::FOCUS_TO_BUILD && !unlockBuilds.empty()) {
        target = unlockBuilds.front()->GetFocusPos();
    } else if (game.GetGameStatus() == QuarnGameStatus::FOCUS_TO_PLAYER) {
        Player* p = game.GetPlayer();
        target = p ? p->CacheTransform()->GetPosition() : focusPos;
    }
    target.y = 0;
    return target;
}

void UnlockTour::UpdateFocus(float delta) {
    if (game.GetGameStatus() == QuarnGameStatus::FOCUS_TO_BUILD && unlockBuilds.empty()) {
        StartFocusPlayer(); // the world changed under the tour
        return;
    }
    const Engine::Vector3 target = FocusTarget();
    const float distance = glm::length(target - focusPos);
    const float step = cameraFocusSpeed * delta;
    focusPos += cameraFocusDirection * std::min(step, distance);
    if (step < distance) {
        return;
    }
    switch (game.GetGameStatus()) {
    case QuarnGameStatus::FOCUS_TO_POINT:
        game.SetGameStatus(QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE);
        focusCounter.Reset();
        break;
    case QuarnGameStatus::FOCUS_TO_BUILD:
        game.SetGameStatus(QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE);
        focusCounter.Reset();
        unlockBuilds.front()->ShowUnlockLevel();
        break;
    default:
        game.SetGameStatus(QuarnGameStatus::START);
        Engine::Log::Info("The camera is back with the player");
        break;
    }
}

void UnlockTour::UpdateFocusHold(float delta) {
    if (!focusCounter.Increase(delta)) {
        return;
    }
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
