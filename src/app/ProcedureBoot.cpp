#include "app/ProcedureBoot.h"

#include "app/GameApp.h"
#include "app/ProcedureChangeScene.h"
#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/user/UserData.h"
#include "framework/GameEntry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/Engine.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace Game {

void ProcedureBoot::OnEnter() {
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
