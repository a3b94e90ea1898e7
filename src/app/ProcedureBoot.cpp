#include "app/ProcedureBoot.h"

#include "app/GameApp.h"
#include "app/ProcedureChangeScene.h"
#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/user/UserData.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/Engine.h"
#include "game/language/Languages.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace Game {

void ProcedureBoot::OnEnter() {
    // The assets are open in either mode now: the glyph fonts of the language can be read.
    if (Framework::GameEntry::Localization) {
        Languages::UseFontsFor(Framework::GameEntry::Localization->GetLanguage());
    }
    Host::Engine::Instance();
    GameApp::Init();
    UI::Init();
    ExpDataExtension::OnInit(*Framework::GameEntry::DataTable);
    UpgradeExtension::OnInit(*Framework::GameEntry::DataTable);
    UserData::Instance().Init();
    Loading::Init();
}

void ProcedureBoot::OnUpdate(float, float) {
    GetProcedureComponent()->SetData<std::string>(NEXT_SCENE_KEY, GAME_SCENE);
    ChangeProcedure<ProcedureChangeScene>();
    Loading::ShowImmediately();
}

} // namespace Game
