#include "app/ProcedureInitResources.h"

#include "app/BuiltinDataComponent.h"
#include "app/GameEntry.h"
#include "app/ProcedurePreload.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"

namespace Game {

void ProcedureInitResources::OnEnter() {
    m_InitResourcesComplete = false;
    m_Error.clear();
    m_Alive = std::make_shared<bool>(true);
    // The callbacks hold only a weak pointer, so m_Alive stays the sole owner: resetting it in
    // OnLeave, or replacing it on a new entry, expires the token of the earlier run. A shared copy
    // in the callbacks would keep it alive and defeat the check.
    std::weak_ptr<bool> alive = m_Alive;
    Framework::GameEntry::Resource->InitResources(
        [this, alive] {
            if (!alive.expired()) {
                OnInitResourcesComplete();
            }
        },
        [this, alive](const std::string& error) {
            if (!alive.expired()) {
                m_Error = error;
                Engine::Log::Error("Init resources failure, error message '{}'.", error);
            }
        });
}

void ProcedureInitResources::OnInitResourcesComplete() {
    m_InitResourcesComplete = true;
    Engine::Log::Info("Init resources complete.");
    // A pack is open only now: the build info and the default dictionary it holds are read here.
    BuiltinDataComponent* builtin = GameEntry::BuiltinData;
    if (builtin && !builtin->m_BuildInfoTextAsset && !builtin->m_DefaultDictionaryTextAsset) {
        builtin->LoadTextAssets(*Framework::GameEntry::Resource);
        builtin->InitBuildInfo();
        if (Framework::GameEntry::Localization) {
            builtin->InitDefaultDictionary(*Framework::GameEntry::Localization);
        }
    }
}

void ProcedureInitResources::OnUpdate(float, float) {
    if (m_InitResourcesComplete) {
        ChangeProcedure<ProcedurePreload>();
    }
}

void ProcedureInitResources::OnLeave(bool) {
    m_Alive.reset();
}

} // namespace Game
