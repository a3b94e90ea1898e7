#include "game/drops/FollowItem.h"

#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"

#include <algorithm>

namespace Quarn {

void FollowItem::OnShow(const Framework::EntityPayload& userData) {
    Entity::OnShow(userData);
    GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    percent = 0;
    const auto* data = userData.As<FollowItemData>();
    hasTarget = data && data->HasTarget;
    target = data ? data->Target : Engine::Vector3(0.0f);
}

void FollowItem::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    percent = std::clamp(percent + elapseSeconds * SPEED, 0.0f, 1.0f);
    GameBaseController* controller = m_EntityData.Controller();
    Player* player = controller ? controller->GetPlayer() : nullptr;
    if (hasTarget || player) {
        const Engine::Vector3 start = m_EntityData.Position();
        const Engine::Vector3 end =
            hasTarget ? target
                      : player->GetTransform()->GetPosition() + Engine::Vector3(0.0f, TARGET_HEIGHT, 0.0f);
        GetTransform()->SetLocalPosition(start + (end - start) * percent);
    }
    if (percent >= 1.0f && IsAvailable() && Framework::GameEntry::Entity) {
        Framework::GameEntry::Entity->HideEntity(GetId());
    }
}

} // namespace Quarn
