#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/entity/EntityPayload.h"

#include <string>

namespace Framework {

class Entity;

// The behaviour of a shown entity, a component on the entity's object. The entity manager
// calls OnInit once per instance (when the instance is first made), then OnShow each time it
// is shown, OnUpdate every frame while shown, OnHide when hidden, and OnRecycle when the
// instance goes back to its pool.
class EntityLogic : public Engine::Component {
public:
    // The entity record this logic belongs to (null before the first show).
    Entity* GetEntity() const { return m_Entity; }
    // The id the entity is shown under (0 before the first show).
    int GetId() const;
    bool IsAvailable() const { return m_Available; }

    virtual void OnInit(const EntityPayload& userData) { (void)userData; }
    virtual void OnShow(const EntityPayload& userData) { (void)userData; }
    virtual void OnHide(bool isShutdown, const EntityPayload& userData) {
        (void)isShutdown;
        (void)userData;
    }
    virtual void OnRecycle() {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }

private:
    friend class EntityComponent;
    Entity* m_Entity = nullptr;
    bool m_Available = false;
};

// An entity: its id, the asset it was made from, its group and its logic.
class Entity {
public:
    int GetId() const { return m_Id; }
    const std::string& GetEntityAssetName() const { return m_AssetName; }
    const std::string& GetEntityGroupName() const { return m_GroupName; }
    // The logic, or null once its object was destroyed.
    EntityLogic* GetLogic() const { return m_Logic.Get(); }
    Engine::GameObject* GetGameObject() const { return m_Logic ? m_Logic->GetGameObject() : nullptr; }

private:
    friend class EntityComponent;
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_GroupName;
    Engine::Ref<EntityLogic> m_Logic;
};

inline int EntityLogic::GetId() const {
    return m_Entity ? m_Entity->GetId() : 0;
}

} // namespace Framework
