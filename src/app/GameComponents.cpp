#include "app/GameComponents.h"

#include "app/BootDefined.h"
#include "data/settings/GlobalSetting.h"
#include "game/GameplayComponents.h"

namespace Game {

void GameComponents::RegisterAll(Framework::ComponentRegistry& registry) {
    GlobalSetting::Register(registry);
    BootDefined::Register(registry);
    Quarn::GameplayComponents::Register(registry);
}

} // namespace Game
