#include "app/GameComponents.h"

#include "app/AppActivationReport.h"
#include "data/settings/GlobalSetting.h"
#include "game/BootDefined.h"
#include "game/GameplayComponents.h"
#include "game/buildings/BaseBuildTerrain.h"
#include "game/buildings/BoatDefined.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/EdgeHeldLabel.h"
#include "game/buildings/SandBuildDefined.h"
#include "game/buildings/ScreenCard.h"
#include "game/buildings/TradeDefined.h"
#include "game/buildings/UnlockLevelScript.h"
#include "game/holes/HoleAtlasView.h"

namespace Game {

void GameComponents::RegisterAll(Framework::ComponentRegistry& registry) {
    GlobalSetting::Register(registry);
    BootDefined::Register(registry);
    AppActivationReport::Register(registry);
    Quarn::GameplayComponents::Register(registry);
    Quarn::CostItemScript::Register(registry);
    Quarn::UnlockLevelScript::Register(registry);
    Quarn::EdgeHeldLabel::Register(registry);
    Quarn::ScreenCard::Register(registry);
    Quarn::BuildViewDefined::Register(registry);
    Quarn::BaseBuildTerrain::Register(registry);
    Quarn::SandBuildDefined::Register(registry);
    Quarn::TradeDefined::Register(registry);
    Quarn::BoatDefined::Register(registry);
    Quarn::HoleAtlasView::Register(registry);
}

} // namespace Game
