#include "game/drops/DropItem.h"

#include "data/lookups/ItemId.h"
#include "data/settings/GlobalSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/GameServices.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/IEventDispatcher.h"

#include <cmath>

namespace Quarn {

namespace {

Engine::GameObject* FindDirectChild(Engine::GameObject* parent, const std::string& name) {
    for (size_t i = 0; i < parent->GetChildCount(); ++i) {
        if (parent->GetChild(i)->GetName() == name) {
            return parent->GetChild(i);
        }
    }
    return nullptr;
}

} // namespace

float DropItem::DisappearTime(int32_t itemId) {
    const Game::GlobalSettingValues& settings = Game::GlobalSetting::Current();
    switch (itemId) {
    case Game::ItemId::SILVER_SHOVEL:
        return settings.SilverShovelDisappearTime;
    case Game::ItemId::GOLD_SHOVEL:
        return settings.GoldShovelDisappearTime;
    case Game::ItemId::COIN_BAG:
        return settings.GoldBagDisappearTime;
    // An unlisted id gets 0, so the item hides on its first update unless it is picked up in that
    // same update.
    default:
        return 0;
    }
}

void DropItem::OnShow(const Framework::EntityPayload& userData) {
    Entity::OnShow(userData);
    const auto* data = userData.As<DropData>();
    if (!data) {
        return;
    }
    dropData = *data;
    autoDisappearTime = DisappearTime(dropData.ItemId);
    floatRadian = 0;
    onGround = false;
    ySpeed = INIT_Y_SPEED;
    g = GRAVITY;
    hasTouch = false;
    floatGo = FindDirectChild(GetGameObject(), FLOAT_NODE);
}

void DropItem::OnInit(const Framework::EntityPayload& userData) {
    Entity::OnInit(userData);
    GameServices::Dispatcher().AddListener(QuarnEvent::HIDE_DROP,
                                           Kernel::EventCallback::Bind(this, &DropItem::CallHide));
    listening = true;
}

void DropItem::OnHide(bool isShutdown, const Framework::EntityPayload& userData) {
    Entity::OnHide(isShutdown, userData);
    if (isShutdown) {
        StopListening();
    }
}

void DropItem::OnDestroy() {
    StopListening();
    Entity::OnDestroy();
}

void DropItem::StopListening() {
    if (listening) {
        GameServices::Dispatcher().RemoveListener(QuarnEvent::HIDE_DROP,
                                                  Kernel::EventCallback::Bind(this, &DropItem::CallHide));
        listening = false;
    }
}

void DropItem::CallHide(Kernel::Event* /*e*/) {
    Hide();
}

void DropItem::Hide() {
    if (IsAvailable() && Framework::GameEntry::Entity) {
        Framework::GameEntry::Entity->HideEntity(GetId());
    }
}

void DropItem::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    const float dt = elapseSeconds;
    Engine::Transform* t = GetTransform();
    if (!onGround) {
        Engine::Vector3 pos = t->GetPosition();
        // Speed changes before position. Thrown from height 0, the item peaks near 6 * 6 / (2 *
        // 15) = 1.2 units and lands after about 0.8 s.
        ySpeed -= g * dt;
        pos.y += ySpeed * dt;
        if (pos.y <= 0) {
            pos.y = 0;
            onGround = true;
        }
        pos.x += dropData.Direction.x * dt * HORIZONTAL_SPEED;
        pos.z += dropData.Direction.z * dt * HORIZONTAL_SPEED;
        t->SetPosition(pos);
    }
    if (onGround) {
        if (Engine::GameObject* bob = floatGo.Get()) {
            floatRadian += FLOAT_STEP;
            Engine::Transform* bt = bob->GetTransform();
            Engine::Vector3 p = bt->GetPosition();
            // Maps the sine from -1..1 to 0..0.5; phase 0 starts at 0.25, and a full cycle takes
            // about 314 frames.
            p.y = (std::sin(floatRadian) + 1.0f) * 0.5f * FLOAT_HEIGHT;
            bt->SetPosition(p);
        }
        UpdateTouch();
        if (!IsAvailable()) {
            return; // picked up
        }
    }
    autoDisappearTime -= dt;
    if (autoDisappearTime <= 0 && !hasTouch) {
        Hide();
    }
}

void DropItem::UpdateTouch() {
    if (hasTouch) {
        return;
    }
    GameBaseController* controller = dropData.Controller();
    Player* player = controller ? controller->GetPlayer() : nullptr;
    if (!player) {
        return;
    }
    const Engine::Vector3 d = player->GetTransform()->GetPosition() - GetTransform()->GetPosition();
    if (glm::dot(d, d) < player->SuckDistanceSqr) {
        hasTouch = true;
        const int32_t itemId = dropData.ItemId;
        Hide();
        controller->GetDrops().GotItem(itemId);
    }
}

} // namespace Quarn
