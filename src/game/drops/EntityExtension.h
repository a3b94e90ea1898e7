#pragma once

#include "game/drops/EntityData.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Framework {
class EntityComponent;
class EntityLogic;
} // namespace Framework

namespace Quarn {

class Entity;
class EffectData;

// Showing and hiding the game's entities: the "Entity" table names the template of each
// entity type; drops go to the group "Drop", effects to "Effect".
class EntityExtension {
public:
    // Group of every drop, follow and trade model.
    static constexpr const char* DROP_GROUP = "Drop";
    // Group of the timed effects.
    static constexpr const char* EFFECT_GROUP = "Effect";
    // Load priority of every show.
    static constexpr int PRIORITY = 80;

    // Shows `data` with logic T in `entityGroup`: warns "Data is invalid." for no data and
    // "Can not load entity id '{0}' from data table." for an unknown type. The manager keeps
    // the data until the entity has taken it.
    template <class T>
    static void ShowEntity(Framework::EntityComponent& entityComponent, const std::string& entityGroup,
                           int priority, std::shared_ptr<const EntityData> data) {
        ShowEntity(
            entityComponent, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, entityGroup,
            priority, std::move(data));
    }
    // The same with the logic type given at run time.
    static void ShowEntity(Framework::EntityComponent& entityComponent, std::type_index logicType,
                           std::function<std::unique_ptr<Framework::EntityLogic>()> makeLogic,
                           const std::string& entityGroup, int priority,
                           std::shared_ptr<const EntityData> data);

    // A gold, sand or treasure drop that bounces and flies to a character.
    static void ShowDropMoney(Framework::EntityComponent& entityComponent,
                              std::shared_ptr<const DropData> data);
    // A power-up that falls, floats and waits to be touched.
    static void ShowDropItem(Framework::EntityComponent& entityComponent,
                             std::shared_ptr<const DropData> data);
    // A sand model flying into the player.
    static void ShowFollowItem(Framework::EntityComponent& entityComponent,
                               std::shared_ptr<const FollowItemData> data);
    // A timed effect.
    static void ShowEffect(Framework::EntityComponent& entityComponent,
                           std::shared_ptr<const EffectData> data);
    // The template path of entity type `typeId` (the "Entity" table's asset), made once; empty
    // for a type the table lacks.
    static const std::string& AssetPath(int32_t typeId);
    // Hides a shown entity.
    static void HideEntity(Framework::EntityComponent& entityComponent, Entity* entity);
};

} // namespace Quarn
