#include "framework/entity/EntityComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/resource/TemplateComponent.h"

#include <algorithm>

namespace Framework {

namespace {

// Room for the asset path and group name of a spare entity record.
constexpr size_t RECORD_NAME_ROOM = 96;

// Where an id stands, or would stand, in the list of shown entities by id.
template <class ById> auto PlaceOf(ById& byId, int id) {
    return std::lower_bound(byId.begin(), byId.end(), id,
                            [](const auto& e, int key) { return e.first < key; });
}

} // namespace

EntityComponent::EntityComponent() = default;
EntityComponent::~EntityComponent() = default;

// Creates the parent object for the group's instances. A group must be added before ShowEntity
// names it, because an unknown group is refused there, and TakeInstance relies on that check when
// it looks the group up.
bool EntityComponent::AddEntityGroup(const std::string& entityGroupName) {
    if (entityGroupName.empty() || HasEntityGroup(entityGroupName)) {
        return false;
    }
    Engine::GameObject* group =
        Engine::GameObject::Create("Entity Group - " + entityGroupName, GetGameObject()->GetTransform());
    m_Groups[entityGroupName] = group;
    return true;
}

void EntityComponent::ShowEntity(int entityId, std::type_index logicType,
                                 std::function<std::unique_ptr<EntityLogic>()> makeLogic,
                                 const std::string& entityAssetName, const std::string& entityGroupName,
                                 int priority, EntityPayload userData) {
    if (!m_Templates) {
        Engine::Log::Error("Entity manager is not set up.");
        return;
    }
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        Engine::Log::Error("Entity id '{}' is already exist.", entityId);
        return;
    }
    if (!HasEntityGroup(entityGroupName)) {
        Engine::Log::Error("Entity group '{}' is not exist.", entityGroupName);
        return;
    }
    if (Engine::GameObject* asset = m_Templates->GetLoadedTemplate(entityAssetName)) {
        ShowNow(entityId, Request{logicType, makeLogic, entityAssetName, entityGroupName, userData}, asset);
        return;
    }
    m_Loading.emplace(entityId, Pending{logicType, std::move(makeLogic), entityAssetName, entityGroupName,
                                        std::move(userData)});
    Engine::Ref<EntityComponent> self(this);
    LoadTemplateCallbacks callbacks;
    callbacks.success = [self, entityId](const std::string&, Engine::GameObject* asset, float, const void*) {
        if (EntityComponent* me = self.Get()) {
            me->OnTemplateReady(entityId, asset);
        }
    };
    callbacks.failure = [self, entityId](const std::string& name, const std::string& error, const void*) {
        if (EntityComponent* me = self.Get()) {
            me->OnTemplateFailed(entityId, name, error);
        }
    };
    m_Templates->LoadTemplate(entityAssetName, priority, std::move(callbacks));
}

void EntityComponent::OnTemplateFailed(int entityId, const std::string& assetName, const std::string& error) {
    // A request hidden while loading is no longer in the map, so its failure is not logged.
    if (m_Loading.erase(entityId)) {
        Engine::Log::Error("Show entity '{}' failure, asset '{}': {}", entityId, assetName, error);
    }
}

void EntityComponent::OnTemplateReady(int entityId, Engine::GameObject* asset) {
    auto it = m_Loading.find(entityId);
    if (it == m_Loading.end()) {
        return; // hidden while loading
    }
    const Pending pending = std::move(it->second);
    m_Loading.erase(it);
    ShowNow(
        entityId,
        Request{pending.logicType, pending.makeLogic, pending.assetName, pending.groupName, pending.userData},
        asset);
}

void EntityComponent::ShowNow(int entityId, const Request& request, Engine::GameObject* asset) {
    std::unique_ptr<Entity> entity;
    if (m_Spare.empty()) {
        entity = std::make_unique<Entity>();
    } else {
        entity = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    entity->m_Id = entityId;
    entity->m_AssetName = request.assetName;
    entity->m_GroupName = request.groupName;
    Entity* raw = entity.get();
    m_Shown.push_back(std::move(entity));
    m_ById.insert(PlaceOf(m_ById, entityId), {entityId, raw});
    EntityLogic* logic = TakeInstance(request, asset);
    raw->m_Logic = logic;
    logic->m_Entity = raw;
    logic->m_Available = true;
    logic->GetGameObject()->SetActive(true);
    logic->OnShow(request.userData);
}

EntityLogic* EntityComponent::TakeInstance(const Request& request, Engine::GameObject* asset) {
    auto& pool = m_Pools[request.assetName];
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if (it->logicType == request.logicType && it->logic.IsValid()) {
            EntityLogic* logic = it->logic.Get();
            pool.erase(it);
            logic->GetTransform()->SetParent(m_Groups[request.groupName].Get()->GetTransform(), false);
            return logic;
        }
    }
    return MakeInstance(request, asset);
}

EntityLogic* EntityComponent::MakeInstance(const Request& request, Engine::GameObject* asset) {
    Engine::GameObject* instance =
        Engine::GameObject::Instantiate(asset, m_Groups[request.groupName]->GetTransform());
    instance->SetActive(false);
    EntityLogic* logic = static_cast<EntityLogic*>(instance->AddComponentInstance(request.makeLogic()));
    logic->OnInit(request.userData);
    return logic;
}

bool EntityComponent::Reserve(std::type_index logicType,
                              const std::function<std::unique_ptr<EntityLogic>()>& makeLogic,
                              const std::string& entityAssetName, const std::string& entityGroupName,
                              size_t count) {
    Engine::GameObject* asset = m_Templates ? m_Templates->GetLoadedTemplate(entityAssetName) : nullptr;
    if (!asset || !HasEntityGroup(entityGroupName)) {
        return false;
    }
    auto& pool = m_Pools[entityAssetName];
    size_t idle = 0;
    for (const Idle& i : pool) {
        idle += i.logicType == logicType && i.logic.IsValid() ? 1 : 0;
    }
    const EntityPayload nothing;
    const Request request{logicType, makeLogic, entityAssetName, entityGroupName, nothing};
    pool.reserve(pool.size() + count);
    const size_t made = pool.size();
    for (; idle < count; ++idle) {
        EntityLogic* logic = MakeInstance(request, asset);
        logic->OnRecycle();
        pool.push_back({logicType, logic});
    }
    // Shown all at once and hidden again: the engine's lists of live objects and renderers take
    // the room they will need when as many are shown in play.
    for (size_t i = made; i < pool.size(); ++i) {
        pool[i].logic->GetGameObject()->SetActive(true);
    }
    for (size_t i = made; i < pool.size(); ++i) {
        pool[i].logic->GetGameObject()->SetActive(false);
    }
    // Every instance of every pool may be shown at once.
    size_t all = 0;
    for (const auto& [name, instances] : m_Pools) {
        all += instances.size();
    }
    all += m_Shown.size();
    m_Shown.reserve(all);
    m_ById.reserve(all);
    m_UpdateIds.reserve(all);
    m_Spare.reserve(all);
    // Records hold their names' room: a show into a spare record copies the names in place.
    while (m_Spare.size() + m_Shown.size() < all) {
        auto record = std::make_unique<Entity>();
        record->m_AssetName.reserve(RECORD_NAME_ROOM);
        record->m_GroupName.reserve(RECORD_NAME_ROOM);
        m_Spare.push_back(std::move(record));
    }
    return true;
}

void EntityComponent::HideEntity(int entityId, const EntityPayload& userData) {
    if (m_Loading.erase(entityId)) {
        return;
    }
    auto it = std::find_if(m_Shown.begin(), m_Shown.end(),
                           [entityId](const auto& e) { return e->m_Id == entityId; });
    if (it == m_Shown.end()) {
        Engine::Log::Error("Can not find entity '{}'.", entityId);
        return;
    }
    std::unique_ptr<Entity> entity = std::move(*it);
    m_Shown.erase(it);
    if (const auto byId = PlaceOf(m_ById, entityId); byId != m_ById.end() && byId->first == entityId) {
        m_ById.erase(byId);
    }
    Hide(std::move(entity), false, userData);
}

void EntityComponent::HideEntity(Entity* entity, const EntityPayload& userData) {
    if (!entity) {
        Engine::Log::Error("Entity is invalid.");
        return;
    }
    HideEntity(entity->GetId(), userData);
}

void EntityComponent::Hide(std::unique_ptr<Entity> entity, bool isShutdown, const EntityPayload& userData) {
    EntityLogic* logic = entity->m_Logic.Get();
    if (!logic) {
        Recycle(std::move(entity));
        return;
    }
    logic->m_Available = false;
    logic->OnHide(isShutdown, userData);
    logic->m_Entity = nullptr;
    if (isShutdown || logic->IsDestroyRequested()) {
        return;
    }
    logic->GetGameObject()->SetActive(false);
    logic->OnRecycle();
    m_Pools[entity->m_AssetName].push_back({std::type_index(typeid(*logic)), logic});
    Recycle(std::move(entity));
}

void EntityComponent::Recycle(std::unique_ptr<Entity> entity) {
    entity->m_Id = 0;
    entity->m_Logic = nullptr;
    m_Spare.push_back(std::move(entity));
}

void EntityComponent::HideAllLoadingEntities() {
    // Drops the requests but does not cancel the template loads; their callbacks find nothing to
    // show.
    m_Loading.clear();
}

void EntityComponent::HideAllLoadedEntities() {
    // Reads the list afresh on each pass, since OnHide may hide other entities or show new ones.
    while (!m_Shown.empty()) {
        HideEntity(m_Shown.back()->m_Id);
    }
}

Entity* EntityComponent::FindShown(int entityId) const {
    const auto it = PlaceOf(m_ById, entityId);
    return it == m_ById.end() || it->first != entityId ? nullptr : it->second;
}

std::vector<Entity*> EntityComponent::GetAllEntities() const {
    std::vector<Entity*> out;
    out.reserve(m_Shown.size());
    for (const auto& e : m_Shown) {
        out.push_back(e.get());
    }
    return out;
}

std::vector<Entity*> EntityComponent::GetEntities(const std::string& entityAssetName) const {
    std::vector<Entity*> out;
    for (const auto& e : m_Shown) {
        if (e->m_AssetName == entityAssetName) {
            out.push_back(e.get());
        }
    }
    return out;
}

// Counts pool entries for the asset across all logic types, so a count above zero does not promise
// that the next ShowEntity reuses one.
size_t EntityComponent::GetPooledCount(const std::string& entityAssetName) const {
    auto it = m_Pools.find(entityAssetName);
    return it == m_Pools.end() ? 0 : it->second.size();
}

void EntityComponent::Update() {
    // Ids first: an update may hide its own or other entities, or show new ones.
    std::vector<int>& ids = m_UpdateIds;
    ids.clear();
    for (const auto& e : m_Shown) {
        ids.push_back(e->m_Id);
    }
    const float elapse = Engine::Time::GetDeltaTime();
    const float real = Engine::Time::GetUnscaledDeltaTime();
    for (int id : ids) {
        if (Entity* e = FindShown(id); e && e->m_Logic) {
            e->m_Logic.Get()->OnUpdate(elapse, real);
        }
    }
}

void EntityComponent::OnDestroy() {
    m_Loading.clear();
    std::vector<std::unique_ptr<Entity>> shown = std::move(m_Shown);
    m_Shown.clear();
    m_ById.clear();
    for (auto& e : shown) {
        Hide(std::move(e), true, {});
    }
}

} // namespace Framework
