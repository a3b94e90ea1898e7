#pragma once

#include "engine/core/Math.h"
#include "framework/entity/EntityPayload.h"
#include "game/GameContextUser.h"

#include <cstdint>

namespace Quarn {

// What an entity is shown with: its id, the "Entity" table row naming its template (the game
// uses item ids as entity types), where it appears, and the context its maker hands on.
class EntityData : public GameContextUser, public Framework::EntityShowData {
public:
    // An entity `entityId` of type `typeId` at the origin, unrotated.
    EntityData(int32_t entityId, int32_t typeId) : m_Id(entityId), m_TypeId(typeId) {}

    // The id the entity is shown under (unique per show).
    int32_t Id() const { return m_Id; }
    // The "Entity" table key of the template.
    int32_t TypeId() const { return m_TypeId; }
    // Where the entity appears.
    const Engine::Vector3& Position() const { return m_Position; }
    // Sets where the entity appears.
    void SetPosition(const Engine::Vector3& value) { m_Position = value; }
    // How it is turned.
    const Engine::Quaternion& Rotation() const { return m_Rotation; }
    // Sets how it is turned.
    void SetRotation(const Engine::Quaternion& value) { m_Rotation = value; }

private:
    int32_t m_Id = 0;
    int32_t m_TypeId = 0;
    Engine::Vector3 m_Position{0.0f};
    Engine::Quaternion m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A drop thrown out of a hole or a chest: which item, how much, and the horizontal direction
// of the throw.
class DropData : public EntityData {
public:
    using EntityData::EntityData;

    Engine::Vector3 Direction{1.0f, 0.0f, 0.0f}; // horizontal unit vector of the throw
    int32_t ItemId = 0;                          // the item carried
    int32_t ItemCount = 0;                       // how much of it
    int32_t FirstDropHole = 0;                   // the hole whose first reward this is; 0 none
};

// A sand model flying from a sand building into the player; starts at its position. A worker
// unloading at its storage sends one to a fixed point instead.
class FollowItemData : public EntityData {
public:
    using EntityData::EntityData;

    bool HasTarget = false;       // fly to Target rather than to the player
    Engine::Vector3 Target{0.0f}; // where the flight ends when HasTarget
};

} // namespace Quarn
