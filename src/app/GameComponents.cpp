#include "app/GameComponents.h"

#include "app/BootDefined.h"
#include "data/settings/GlobalSetting.h"

namespace Game {

void GameComponents::RegisterAll(Framework::ComponentRegistry& registry) {
    GlobalSetting::Register(registry);
    BootDefined::Register(registry);
}

} // namespace Game
