#include "game/controller/BoatRide.h"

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

BoatRide::BoatRide(GameBaseController& owner) : game(owner) {}

BoatRide::~BoatRide() = default;

void BoatRide::Board(BoatScript* boat, int32_t toWorldId) {
    Player* p = game.GetPlayer();
    Engine::Transform* seat = boat ? boat->Seat.Get() : nullptr;
    // A ride starts from the running game only: a second yes, or one during a camera tour,
    // must not start another.
    if (!p || !seat || game.GetGameStatus() != QuarnGameStatus::START) {
        return;
    }
    driveBoat = boat;
    game.HideJoystick();
    p->Idle(); // a passenger sits still, whatever the stick was doing
    toWorld = toWorldId;
    aboardMotion = std::make_unique<UpcastMotion>();
    aboardMotion->SetInfo(p->CacheTransform()->GetPosition(), seat->GetPosition(), JUMP_HEIGHT, JUMP_GRAVITY);
    game.SetGameStatus(QuarnGameStatus::BOAT);
}

void BoatRide::Update(float delta) {
    Player* p = game.GetPlayer();
    if (!p || !driveBoat || !aboardMotion) {
        return;
    }
    Engine::Transform* body = p->GetTransform();
    if (game.GetGameStatus() == QuarnGameStatus::BOAT) {
        if (aboardMotion->IsComplete()) {
            game.SetGameStatus(QuarnGameStatus::BOAT_RUN);
            driveTime = DRIVE_TIME;
            // Seated, the digger looks where the boat goes.
            body->SetRotation(Engine::Math::LookRotation(driveBoat->GetDriveDirection()));
            driveBoat->ShowWake(true);
            Game::SoundExtension::PlaySound(Game::SoundId::BOAT_HORN);
            Game::SoundExtension::PlaySound(Game::SoundId::BOAT_RIDE);
        } else {
            aboardMotion->Update(delta);
            body->SetPosition(aboardMotion->GetPosition());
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
    if (before > MASK_TIME && driveTime <= MASK_TIME) {
        game.Context().Raise(QuarnEvent::LOADING_SHOW);
    }
    if (driveTime <= 0) {
        Game::UserData& user = game.Context().User();
        const int32_t previous = user.World.Value();
        user.World.SetValue(toWorld);
        driveBoat = nullptr; // the pier goes with the world it belongs to
        Game::SoundExtension::StopSoundRow(Game::SoundId::BOAT_RIDE, 1.0f);
        game.LoadWorld(toWorld, previous);
    }
}

} // namespace Quarn
