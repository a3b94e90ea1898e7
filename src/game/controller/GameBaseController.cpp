#include "game/controller/GameBaseController.h"
#include "game/controller/FirstHints.h"

#include "data/user/UserData.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "game/buildings/BoatScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TradeBuildScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/buildings/UpgradeBuildScript.h"
#include "game/characters/Player.h"
#include "game/drops/UpcastMotion.h"
#include "game/holes/HoleScript.h"
#include "kernel/events/Event.h"

namespace Quarn {

GameBaseController::GameBaseController()
    : cameraController(std::make_unique<CameraController>()), mapData(std::make_unique<MapData>()) {
    SetStatus(QuarnGameStatus::NONE);
}

GameBaseController::~GameBaseController() {
    Unsubscribe();
}

void GameBaseController::Init() {
    steering.Listen(Context().Events);
}

void GameBaseController::Unsubscribe() {
    steering.Stop();
    if (levelListened) {
        Context().User().Level.RemoveListener(Kernel::Event::CHANGE,
                                              Kernel::EventCallback::Bind(&tour, &UnlockTour::OnLevelUp));
        levelListened = false;
    }
}

QuarnMap* GameBaseController::Map() const {
    return Context().Map;
}

void GameBaseController::Update(float delta) {
    if (QuarnMap* map = Map()) {
        map->UpdateRender();
    }
    if (pause) {
        return;
    }
    switch (GameStatus) {
    case QuarnGameStatus::START:
        UpdateRunning(delta);
        break;
    case QuarnGameStatus::BOAT:
    case QuarnGameStatus::BOAT_RUN:
        boatRide.Update(delta);
        break;
    case QuarnGameStatus::FOCUS_TO_BUILD:
    case QuarnGameStatus::FOCUS_TO_PLAYER:
    case QuarnGameStatus::FOCUS_TO_POINT:
        tour.UpdateFocus(delta);
        break;
    case QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE:
        tour.UpdateFocusHold(delta);
        break;
    default:
        break;
    }
}

void GameBaseController::UpdateRunning(float delta) {
    playPools.Update(delta, Context().Pools(), Framework::GameEntry::Entity, drops);
    runStory.Tick(delta);
    if (Player* p = player.Get()) {
        p->UpdateLogic(delta);
    }
    for (BaseCharacter* worker : ai) {
        worker->UpdateLogic(delta);
    }
    digging.UpdateShovel(delta);
    // Index walks: a step may append to the lists (a building opening spawns things).
    for (size_t i = 0; i < world.Platforms().size(); ++i) {
        world.Platforms()[i]->UpdateLogic(delta);
    }
    for (size_t i = 0; i < world.Builds().size(); ++i) {
        world.Builds()[i]->UpdateLogic(delta);
    }
    UpdateHoles(delta);
    for (size_t i = 0; i < world.Treasures().size(); ++i) {
        world.Treasures()[i]->UpdateLogic(delta);
    }
}

void GameBaseController::UpdateHoles(float delta) {
    for (size_t i = 0; i < world.Holes().size(); ++i) {
        world.Holes()[i]->UpdateLogic(delta);
    }
}

void GameBaseController::LateUpdate(float delta) {
    Player* p = player.Get();
    if (!p) {
        return;
    }
    switch (GameStatus) {
    case QuarnGameStatus::FOCUS_TO_BUILD:
    case QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE:
    case QuarnGameStatus::FOCUS_TO_PLAYER:
    case QuarnGameStatus::FOCUS_TO_POINT:
        cameraController->Update(delta, tour.GetFocusPos());
        break;
    case QuarnGameStatus::BOAT_RUN:
        break;
    default:
        cameraController->Update(delta, p->CacheTransform()->GetPosition());
        break;
    }
}

void GameBaseController::PrepareLevel(int32_t /*levelId*/) {
    SetStatus(QuarnGameStatus::NONE);
}

void GameBaseController::Start() {
    SetStatus(QuarnGameStatus::START);
}

void GameBaseController::ShowJoystick() {
    Context().Raise(QuarnEvent::JOYSTICK_SHOW);
}

void GameBaseController::HideJoystick() {
    Context().Raise(QuarnEvent::JOYSTICK_HIDE);
}

Engine::Vector3 GameBaseController::Walk(const Engine::Vector3& start, const Engine::Vector3& end) const {
    return mapData->Walk(start, end);
}

bool GameBaseController::FindPath(const Engine::Vector3& start, const Engine::Vector3& end,
                                  std::vector<Engine::Vector3>& points) {
    return mapData->FindPath(start, end, points);
}

Player* GameBaseController::GetPlayer() const {
    return player.Get();
}

void GameBaseController::SetPlayer(Player* value) {
    player = value;
    if (value) {
        value->SetContext(&Context());
    }
}

// Returns a fresh script that the caller owns; its data is not filled in here.
std::unique_ptr<BuildScript> GameBaseController::CreateBuildScript(BuildType type) {
    switch (type) {
    case BuildType::TRADE:
        return std::make_unique<TradeBuildScript>();
    case BuildType::BOAT_EXIT:
    case BuildType::BOAT_ENTER: {
        auto boat = std::make_unique<BoatScript>();
        // Both pier kinds share one class, so this flag is what tells them apart: true for
        // BOAT_EXIT, false for BOAT_ENTER.
        boat->IsExit = type == BuildType::BOAT_EXIT;
        return boat;
    }
    case BuildType::STORAGE:
        return std::make_unique<StorageScript>();
    case BuildType::UPGRADE:
        return std::make_unique<UpgradeBuildScript>();
    case BuildType::SAND_AUTO_GENERATOR:
        return std::make_unique<SandAutoGeneratorScript>();
    case BuildType::BRIDGE:
    case BuildType::DOCK:
    // A type without a case of its own also gets the plain script, so the result is never null.
    default:
        // Bridges and docks only add ground once finished; the terrain does the rest.
        return std::make_unique<BuildScript>();
    }
}

} // namespace Quarn
