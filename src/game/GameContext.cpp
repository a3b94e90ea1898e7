#include "game/GameContext.h"

#include "data/user/UserData.h"
#include "game/BootDefined.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/layout/WorldDataManager.h"

namespace Quarn {

void GameContext::Raise(std::string_view type, Kernel::Payload data) const {
    if (Events) {
        Events->DispatchEvent(type, std::move(data));
    }
}

Game::UserData& GameContext::User() const {
    return Game::UserData::Instance();
}

Kernel::ScenePoolManager& GameContext::Pools() const {
    return *Kernel::ScenePoolManager::Instance();
}

const ScriptableWorld* GameContext::Layout(int32_t worldId) const {
    return WorldDataManager::Instance().GetWorldData(worldId);
}

Game::BootDefined* GameContext::Look() const {
    return Game::BootDefined::Instance();
}

const GameContext& GameContext::Detached() {
    static const GameContext detached;
    return detached;
}

} // namespace Quarn
