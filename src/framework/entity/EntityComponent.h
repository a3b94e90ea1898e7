#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/entity/EntityLogic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

class TemplateComponent;

// The entity manager: entities shown by id from templates, in named groups, with one pool of
// reusable instances per entity asset. A show loads the template on first use (later frames),
// then takes an idle instance of the same asset and logic type or clones a new one; once the
// template is loaded, a show happens at once. The manager updates every shown entity once a
// frame, in show order.
// The user data of a show is kept by the manager until the entity's OnShow has run.
class EntityComponent : public Engine::Component {
public:
    EntityComponent();
    ~EntityComponent() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntityComponent>(); }

    // The template cache entity assets are read through; it must outlive this component.
    void Setup(TemplateComponent* templates) { m_Templates = templates; }

    // Adds a group (an object under the manager's object); false when the name is empty or taken.
    bool AddEntityGroup(const std::string& entityGroupName);
    bool HasEntityGroup(const std::string& entityGroupName) const {
        return m_Groups.count(entityGroupName) != 0;
    }
    size_t GetEntityGroupCount() const { return m_Groups.size(); }

    // Shows entity `entityId` with logic T made from `entityAssetName` in `entityGroupName`.
    template <class T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority, EntityPayload userData = {}) {
        static_assert(std::is_base_of_v<EntityLogic, T>);
        ShowEntity(
            entityId, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, entityAssetName,
            entityGroupName, priority, std::move(userData));
    }
    // The same with the logic type given at run time.
    void ShowEntity(int entityId, std::type_index logicType,
                    std::function<std::unique_ptr<EntityLogic>()> makeLogic,
                    const std::string& entityAssetName, const std::string& entityGroupName, int priority,
                    EntityPayload userData);

    // Hides a shown entity (its instance goes back to the pool) or cancels a loading one.
    void HideEntity(int entityId, const EntityPayload& userData = {});
    void HideEntity(Entity* entity, const EntityPayload& userData = {});
    void HideAllLoadingEntities();
    void HideAllLoadedEntities();

    bool HasEntity(int entityId) const { return FindShown(entityId) != nullptr; }
    bool IsLoadingEntity(int entityId) const { return m_Loading.count(entityId) != 0; }
    // The shown entity with this id, or null.
    Entity* GetEntity(int entityId) const { return FindShown(entityId); }
    // Every shown entity, in show order.
    std::vector<Entity*> GetAllEntities() const;
    // Every shown entity of one asset, in show order.
    std::vector<Entity*> GetEntities(const std::string& entityAssetName) const;
    // Calls `visit(Entity&)` for every shown entity of one asset, in show order, without
    // making a list: for searches that run every frame. `visit` must not show or hide.
    template <class Visit> void VisitEntities(const std::string& entityAssetName, Visit&& visit) const {
        for (const auto& e : m_Shown) {
            if (e->m_AssetName == entityAssetName) {
                visit(*e);
            }
        }
    }
    size_t GetEntityCount() const { return m_Shown.size(); }
    // Idle instances kept for reuse of one asset.
    size_t GetPooledCount(const std::string& entityAssetName) const;

    // Makes the pool of `entityAssetName` hold at least `count` idle instances with logic T,
    // and the manager's lists room for as many shown at once, so that shows up to that many
    // make nothing new. The template must be loaded; false when it is not or the group is unknown.
    template <class T>
    bool Reserve(const std::string& entityAssetName, const std::string& entityGroupName, size_t count) {
        static_assert(std::is_base_of_v<EntityLogic, T>);
        return Reserve(
            std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, entityAssetName,
            entityGroupName, count);
    }
    bool Reserve(std::type_index logicType, const std::function<std::unique_ptr<EntityLogic>()>& makeLogic,
                 const std::string& entityAssetName, const std::string& entityGroupName, size_t count);

    // Runs OnUpdate of every shown entity.
    void Update() override;
    // Hides everything (isShutdown) as the manager goes away.
    void OnDestroy() override;

private:
    struct Pending {
        std::type_index logicType;
        std::function<std::unique_ptr<EntityLogic>()> makeLogic;
        std::string assetName;
        std::string groupName;
        EntityPayload userData;
    };
    // What a show is made from, as the caller has it (nothing copied: a show of a loaded
    // template allocates nothing once the pools hold an instance).
    struct Request {
        std::type_index logicType;
        const std::function<std::unique_ptr<EntityLogic>()>& makeLogic;
        const std::string& assetName;
        const std::string& groupName;
        const EntityPayload& userData;
    };
    struct Idle {
        std::type_index logicType;
        Engine::Ref<EntityLogic> logic;
    };

    Entity* FindShown(int entityId) const;
    void OnTemplateReady(int entityId, Engine::GameObject* asset);
    void ShowNow(int entityId, const Request& request, Engine::GameObject* asset);
    void OnTemplateFailed(int entityId, const std::string& assetName, const std::string& error);
    EntityLogic* TakeInstance(const Request& request, Engine::GameObject* asset);
    // A new instance of `asset` with the request's logic, inactive in the request's group.
    EntityLogic* MakeInstance(const Request& request, Engine::GameObject* asset);
    void Hide(std::unique_ptr<Entity> entity, bool isShutdown, const EntityPayload& userData);
    // Keeps a hidden entity's record for the next show.
    void Recycle(std::unique_ptr<Entity> entity);

    TemplateComponent* m_Templates = nullptr;
    std::map<std::string, Engine::Ref<Engine::GameObject>> m_Groups;
    std::map<int, Pending> m_Loading;
    std::vector<std::unique_ptr<Entity>> m_Shown;     // in show order
    std::vector<int> m_UpdateIds;                     // the ids an Update walks, kept for its storage
    std::vector<std::pair<int, Entity*>> m_ById;      // the shown ones, sorted by id
    std::vector<std::unique_ptr<Entity>> m_Spare;     // records of hidden entities, for reuse
    std::map<std::string, std::vector<Idle>> m_Pools; // by asset
};

} // namespace Framework
