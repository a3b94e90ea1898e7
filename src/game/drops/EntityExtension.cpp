#include "game/drops/EntityExtension.h"

#include "data/rows/DREntity.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/AssetUtility.h"
#include "game/drops/DropItem.h"
#include "game/drops/DropMoney.h"
#include "game/drops/Effect.h"
#include "game/drops/FollowItem.h"

#include <map>
#include <string>

namespace Quarn {

namespace {

// The template path of an entity asset, made once per asset name: drops are shown every few
// frames, and a path made for each would allocate in the frame.
const std::string& EntityAssetPath(const std::string& assetName) {
    static std::map<std::string, std::string, std::less<>> paths;
    auto it = paths.find(assetName);
    if (it == paths.end()) {
        it = paths.emplace(assetName, Game::AssetUtility::GetEntityAsset(assetName)).first;
    }
    return it->second;
}

const Game::DREntity* EntityRow(int32_t typeId) {
    const Framework::DataTableComponent* tables = Framework::GameEntry::DataTable;
    const auto* table = tables ? tables->GetDataTable<Game::DREntity>() : nullptr;
    return table ? table->GetDataRow(typeId) : nullptr;
}

} // namespace

const std::string& EntityExtension::AssetPath(int32_t typeId) {
    static const std::string none;
    const Game::DREntity* row = EntityRow(typeId);
    return row ? EntityAssetPath(row->AssetName()) : none;
}

void EntityExtension::ShowEntity(Framework::EntityComponent& entityComponent, std::type_index logicType,
                                 std::function<std::unique_ptr<Framework::EntityLogic>()> makeLogic,
                                 const std::string& entityGroup, int priority,
                                 std::shared_ptr<const EntityData> data) {
    if (!data) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const Game::DREntity* row = EntityRow(data->TypeId());
    if (!row) {
        Engine::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    // The game's groups are made on first use rather than listed in the framework's setup.
    if (!entityComponent.HasEntityGroup(entityGroup)) {
        entityComponent.AddEntityGroup(entityGroup);
    }
    const int id = data->Id();
    entityComponent.ShowEntity(id, logicType, std::move(makeLogic), EntityAssetPath(row->AssetName()),
                               entityGroup, priority, std::move(data));
}

void EntityExtension::ShowDropMoney(Framework::EntityComponent& entityComponent,
                                    std::shared_ptr<const DropData> data) {
    ShowEntity<DropMoney>(entityComponent, DROP_GROUP, PRIORITY, std::move(data));
}

void EntityExtension::ShowDropItem(Framework::EntityComponent& entityComponent,
                                   std::shared_ptr<const DropData> data) {
    ShowEntity<DropItem>(entityComponent, DROP_GROUP, PRIORITY, std::move(data));
}

void EntityExtension::ShowFollowItem(Framework::EntityComponent& entityComponent,
                                     std::shared_ptr<const FollowItemData> data) {
    ShowEntity<FollowItem>(entityComponent, DROP_GROUP, PRIORITY, std::move(data));
}

void EntityExtension::ShowEffect(Framework::EntityComponent& entityComponent,
                                 std::shared_ptr<const EffectData> data) {
    ShowEntity<Effect>(entityComponent, EFFECT_GROUP, PRIORITY, std::move(data));
}

// A null entity is ignored.
void EntityExtension::HideEntity(Framework::EntityComponent& entityComponent, Entity* entity) {
    if (entity) {
        entityComponent.HideEntity(entity->GetId());
    }
}

} // namespace Quarn
