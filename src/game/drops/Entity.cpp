#include "game/drops/Entity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

namespace Quarn {

void Entity::OnShow(const Framework::EntityPayload& userData) {
    // Every game entity is shown through EntityExtension, which hands over an EntityData.
    const EntityData* data = userData.As<EntityData>();
    m_HasData = data != nullptr;
    if (!data) {
        Engine::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = *data;
    GetGameObject()->SetName(fmt::format("[Entity {0}]", Id()));
    Engine::Transform* t = GetTransform();
    t->SetLocalPositionAndRotation(data->Position(), data->Rotation());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace Quarn
