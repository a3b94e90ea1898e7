#include "game/drops/DropMoney.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SimulationClock.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/GameServices.h"
#include "game/characters/BaseCharacter.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/IEventDispatcher.h"

#include <cmath>
#include <fmt/format.h>

namespace Quarn {

void DropMoney::OnInit(const Framework::EntityPayload& userData) {
    Entity::OnInit(userData);
    // Made inactive: every renderer counts, as it will once shown.
    GetGameObject()->GetComponentsInChildren(found, true);
    renderers.reserve(found.size());
    GameServices::Dispatcher().AddListener(QuarnEvent::HIDE_DROP,
                                           Kernel::EventCallback::Bind(this, &DropMoney::CallHide));
    listening = true;
}

void DropMoney::OnShow(const Framework::EntityPayload& userData) {
    Entity::OnShow(userData);
    const auto* data = userData.As<DropData>();
    if (!data) {
        return;
    }
    dropData = *data;
    initYSpeed = ySpeed = INIT_Y_SPEED;
    g = GRAVITY;
    onGround = false;
    fallGroundCount = 0;
    isSuck = false;
    horizontalSpeed = Engine::Random::Range(0.1f, 0.7f);
    suckCharacter = nullptr;
    StopSpin();
}

void DropMoney::OnHide(bool isShutdown, const Framework::EntityPayload& userData) {
    Entity::OnHide(isShutdown, userData);
    if (isShutdown) {
        StopListening();
    }
    suckCharacter = nullptr;
    StopSpin();
}

void DropMoney::OnDestroy() {
    StopListening();
    Entity::OnDestroy();
}

void DropMoney::StopListening() {
    if (listening) {
        GameServices::Dispatcher().RemoveListener(QuarnEvent::HIDE_DROP,
                                                  Kernel::EventCallback::Bind(this, &DropMoney::CallHide));
        listening = false;
    }
}

void DropMoney::StartSpin() {
    spinning = true;
    found.clear();
    GetGameObject()->GetComponentsInChildren(found);
    renderers.clear();
    for (Engine::MeshRenderer* renderer : found) {
        renderer->SetSpin(SPIN_SPEED, Engine::Time::GetTime());
        renderers.emplace_back(renderer);
    }
}

void DropMoney::StopSpin() {
    if (!spinning) {
        return;
    }
    spinning = false;
    // The drop goes on from the angle the shaders showed it at.
    bool turned = false;
    for (const Engine::Ref<Engine::MeshRenderer>& ref : renderers) {
        Engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) {
            continue;
        }
        if (!turned) {
            Engine::Transform* t = GetTransform();
            t->SetRotation(renderer->GetSpin().TurnAt(Engine::Time::GetTime()) * t->GetRotation());
            turned = true;
        }
        renderer->StopSpin();
    }
    renderers.clear();
}

BaseCharacter* DropMoney::GetSuckCharacter() const {
    return suckCharacter.Get();
}

void DropMoney::CallHide(Kernel::Event* /*e*/) {
    Hide();
}

void DropMoney::Hide() {
    if (IsAvailable() && Framework::GameEntry::Entity) {
        Framework::GameEntry::Entity->HideEntity(GetId());
    }
}

void DropMoney::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    if (isSuck) {
        UpdateSuck(elapseSeconds);
        return;
    }
    if (fallGroundCount > 0) {
        if (GameBaseController* controller = dropData.Controller()) {
            if (BaseCharacter* character =
                    controller->GetDrops().GetMoneySuckCharacter(this, dropData.ItemId)) {
                suckCharacter = character;
                isSuck = true;
                StopSpin();
                return;
            }
        }
    }
    UpdateFall(elapseSeconds);
}

void DropMoney::UpdateSuck(float dt) {
    BaseCharacter* character = suckCharacter.Get();
    if (!character) {
        // The character went away (a worker sent home): lie down and wait for another.
        isSuck = false;
        onGround = true;
        return;
    }
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 target =
        character->GetTransform()->GetPosition() + Engine::Vector3(0, SUCK_HEIGHT, 0);
    const Engine::Vector3 pos = t->GetPosition();
    const Engine::Vector3 offset = target - pos;
    if (glm::dot(offset, offset) < ARRIVE_DISTANCE_SQR) {
        // The instance may be shown again by what the credit sets off: keep what it carried.
        const int32_t itemId = dropData.ItemId;
        const int32_t count = dropData.ItemCount;
        const int32_t firstDropHole = dropData.FirstDropHole;
        Hide();
        Credit(*character, itemId, count, firstDropHole);
        if (firstDropHole != 0) {
            if (GameBaseController* controller = dropData.Controller()) {
                controller->GetDrops().OnFirstDropCredited(firstDropHole);
            }
        }
        return;
    }
    // SUCK_STEP a sixtieth of a second, never past the target: a long frame flies as far as the
    // frames of a 60-frame phone would in that time, a short one less, so the flight stays smooth.
    const float step =
        std::min(SUCK_STEP * (dt / Engine::SimulationClock::STEP), std::sqrt(glm::dot(offset, offset)));
    t->SetPosition(pos + glm::normalize(offset) * step);
}

void DropMoney::UpdateFall(float dt) {
    if (onGround) {
        return; // lying: it spins in the shaders
    }
    Engine::Transform* t = GetTransform();
    Engine::Vector3 pos = t->GetPosition();
    ySpeed -= g * dt;
    pos.y += ySpeed * dt;
    if (pos.y <= 0) {
        pos.y = 0;
        ++fallGroundCount;
        if (fallGroundCount > BOUNCE_COUNT) {
            onGround = true;
            if (dropData.ItemId != Game::ItemId::SAND) {
                StartSpin();
            }
        } else {
            ySpeed = std::pow(BOUNCE, static_cast<float>(fallGroundCount)) * initYSpeed;
        }
    }
    pos.x += dropData.Direction.x * dt * horizontalSpeed;
    pos.z += dropData.Direction.z * dt * horizontalSpeed;
    t->SetPosition(pos);
}

void DropMoney::Credit(BaseCharacter& character, int32_t itemId, int32_t count, int32_t firstDropHole) {
    if (character.CharacterType != CharacterType::PLAYER) {
        // Workers carry sand home; anything else they reach is lost.
        if (itemId == Game::ItemId::SAND) {
            character.AddSand(count);
        }
        return;
    }
    // A treasure shows itself on the treasure form as it is collected.
    if (Game::ItemId::IsTreasure(itemId)) {
        dropData.Context().Raise(QuarnEvent::TREASURE_GOT, itemId);
    }
    GameBaseController* controller = dropData.Controller();
    const Game::WorldData* world = controller ? controller->GetCurrentWorldData() : nullptr;
    if (firstDropHole != 0 && world) {
        dropData.Context().User().CreditFirstReward(world->WorldId(), firstDropHole, itemId, count);
    } else {
        dropData.Context().User().AddItem(itemId, count);
    }
    Game::SoundExtension::PlayPickupSound(itemId == Game::ItemId::SAND   ? Game::SoundId::PICKUP_SAND
                                          : itemId == Game::ItemId::GOLD ? Game::SoundId::PICKUP_GOLD
                                                                         : Game::SoundId::TREASURE);
    if (itemId == Game::ItemId::SAND) {
        character.AddSand(count);
    } else {
        character.ShowHud(fmt::format("+{}", count));
    }
}

} // namespace Quarn
