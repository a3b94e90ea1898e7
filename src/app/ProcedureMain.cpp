#include "app/ProcedureMain.h"

#include "framework/GameEntry.h"
#include "game/UIFormId.h"
#include "ui/UIExtension.h"

namespace Game {

void ProcedureMain::OnEnter() {
    UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::StartForm, this);
}

} // namespace Game
