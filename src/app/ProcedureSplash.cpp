/*
 * Each frame reads the resource mode and switches procedure by it. With a mode other than Editor
 * or Package neither branch runs, so this procedure stays current and the mode is read again on
 * the next update.
 */
#include "app/ProcedureSplash.h"

#include "app/ProcedureInitResources.h"
#include "app/ProcedurePreload.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"

namespace Game {

void ProcedureSplash::OnUpdate(float, float) {
    const Framework::ResourceMode mode = Framework::GameEntry::Resource->GetResourceMode();
    if (mode == Framework::ResourceMode::Editor) {
        Engine::Log::Info("Editor resource mode detected.");
        ChangeProcedure<ProcedurePreload>();
    } else if (mode == Framework::ResourceMode::Package) {
        Engine::Log::Info("Package resource mode detected.");
        ChangeProcedure<ProcedureInitResources>();
    }
}

} // namespace Game
