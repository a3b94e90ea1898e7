/*
 * Opens the start form on entry and passes it a pointer to this procedure.
 */
#include "app/ProcedureMain.h"

#include "framework/GameEntry.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Game {

void ProcedureMain::OnEnter() {
    UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::StartForm, this);
}

} // namespace Game
