#include "game/drops/TradeGoldEntity.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"

namespace Quarn {

void TradeGoldEntity::OnShow(const Framework::EntityPayload& userData) {
    Entity::OnShow(userData);
    if (!HasData()) {
        return;
    }
    Engine::Transform* t = GetTransform();
    t->SetLocalPosition(m_EntityData.Position() + Engine::Vector3(0.0f, 3.0f, 0.5f));
    Engine::Tweens::Kill(t);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    const int id = GetId();
    Engine::Tweens::MoveY(t, 0.0f, FALL_TIME)->OnComplete([id] {
        if (Framework::GameEntry::Entity && Framework::GameEntry::Entity->HasEntity(id)) {
            Framework::GameEntry::Entity->HideEntity(id);
        }
    });
}

} // namespace Quarn
