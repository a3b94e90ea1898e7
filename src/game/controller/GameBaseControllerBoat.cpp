// The boat ride of the game controller: the jump onto the seat, the drive out under the
// loading mask and the change of world at its end.
#include "data/lookups/SoundId.h"
#include "data/settings/GameSetting.h"
#include "data/user/UserData.h"
#include "engine/core/Transform.h"
#include "game/buildings/BoatScript.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/UpcastMotion.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/IEventDispatcher.h"

namespace Quarn {

void GameBaseController::AboardBoat(BoatScript* boat, int32_t toWorldId) {
    Player* p = player.Get();
    Engine::Transform* seat = boat ? boat->Seat.Get() : nullptr;
    // A ride starts from the running game only: a second yes, or one during a camera tour,
    // must not start another.
    if (!p || !seat || GameStatus != QuarnGameStatus::START) {
        return;
    }
    driveBoat = boat;
    HideJoystick();
    p->Idle(); // a passenger sits still, whatever the stick was doing
    toWorld = toWorldId;
    aboardBoatUpcastMotion = std::make_unique<UpcastMotion>();
    aboardBoatUpcastMotion->SetInfo(p->CacheTransform()->GetPosition(), seat->GetPosition(), BOAT_JUMP_HEIGHT,
                                    BOAT_JUMP_GRAVITY);
    SetStatus(QuarnGameStatus::BOAT);
}

void GameBaseController::UpdateBoat(float delta) {
    Player* p = player.Get();
    if (!p || !driveBoat || !aboardBoatUpcastMotion) {
        return;
    }
    Engine::Transform* body = p->GetTransform();
    if (GameStatus == QuarnGameStatus::BOAT) {
        if (aboardBoatUpcastMotion->IsComplete()) {
            SetStatus(QuarnGameStatus::BOAT_RUN);
            driveTime = BOAT_DRIVE_TIME;
            // Seated, the digger looks where the boat goes.
            body->SetRotation(Engine::Math::LookRotation(driveBoat->GetDriveDirection()));
            driveBoat->ShowWake(true);
            Game::SoundExtension::PlaySound(Game::SoundId::BOAT_HORN);
            Game::SoundExtension::PlaySound(Game::SoundId::BOAT_RIDE);
        } else {
            aboardBoatUpcastMotion->Update(delta);
            body->SetPosition(aboardBoatUpcastMotion->GetPosition());
        }
        return;
    }
    const Engine::Vector3 d = driveBoat->GetDriveDirection() * (delta * Game::GameSetting::BOAT_SPEED);
    if (Engine::Transform* boat = driveBoat->Boat.Get()) {
        boat->SetPosition(boat->GetPosition() + d);
    }
    body->SetPosition(body->GetPosition() + d);
    const float before = driveTime;
    driveTime -= delta;
    if (before > BOAT_MASK_TIME && driveTime <= BOAT_MASK_TIME) {
        Context().Raise(QuarnEvent::LOADING_SHOW);
    }
    if (driveTime <= 0) {
        Game::UserData& user = Context().User();
        const int32_t previous = user.World.Value();
        user.World.SetValue(toWorld);
        driveBoat = nullptr; // the pier goes with the world it belongs to
        Game::SoundExtension::StopSoundRow(Game::SoundId::BOAT_RIDE, 1.0f);
        LoadWorld(toWorld, previous);
    }
}

} // namespace Quarn
