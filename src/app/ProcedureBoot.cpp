#include "app/ProcedureBoot.h"

#include "app/GameApp.h"
#include "app/ProcedureChangeScene.h"
#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/rows/DRWorld.h"
#include "data/tables/DataTableComponentExtension.h"
#include "data/user/UserData.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/Engine.h"
#include "game/QuarnContext.h"
#include "game/language/Languages.h"
#include "map/layout/WorldDataManager.h"
#include "ui/Loading.h"
#include "ui/UI.h"

#include <fmt/format.h>

namespace Game {

namespace {

// A save in a world the game can't build (no row in the world table, no layout) goes back to
// the first world, with the save kept aside, instead of stopping every start.
void ReturnToABuildableWorld(UserData& user, const Quarn::WorldDataManager& layouts) {
    const int32_t id = user.World.Value();
    const Framework::DataTableComponent* tables = Framework::GameEntry::DataTable;
    const bool hasRow = tables && DataTableComponentExtension::GetItem<DRWorld>(*tables, id);
    if (hasRow && layouts.HasWorldData(id)) {
        return;
    }
    user.KeepAside(fmt::format("World {}, which can't be built", id));
    user.World.SetValue(1);
}

} // namespace

void ProcedureBoot::OnEnter() {
    // The assets are open in either mode now: the glyph fonts of the language can be read.
    if (Framework::GameEntry::Localization) {
        Languages::UseFontsFor(Framework::GameEntry::Localization->GetLanguage());
    }
    Host::Engine::Instance();
    GameApp::Init(services.game);
    UI::Init();
    ExpDataExtension::OnInit(*Framework::GameEntry::DataTable);
    UpgradeExtension::OnInit(*Framework::GameEntry::DataTable);
    UserData& user = services.game.Services().User();
    user.Init();
    ReturnToABuildableWorld(user, services.layouts);
    Loading::Init();
}

void ProcedureBoot::OnUpdate(float, float) {
    GetProcedureComponent()->SetData<std::string>(NEXT_SCENE_KEY, GAME_SCENE);
    ChangeProcedure<ProcedureChangeScene>();
    Loading::ShowImmediately();
}

} // namespace Game
