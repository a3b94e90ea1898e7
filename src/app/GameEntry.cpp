/*
 * Adds the game's own parts to the framework entry: built-in data, component types and UI groups,
 * the last two only when the framework component they need is present.
 */
#include "app/GameEntry.h"

#include "app/BuiltinDataComponent.h"
#include "app/GameComponents.h"
#include "engine/core/GameObject.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/UIComponent.h"
#include "ui/UIComponents.h"
#include "ui/UIRoot.h"

namespace Game {

void GameEntry::InitCustomComponents() {
    BuiltinData = GetGameObject()->GetOrAddComponent<BuiltinDataComponent>();
    // The defaults are read only when both texts are unset; a single one set beforehand keeps the
    // other from being loaded.
    if (!BuiltinData->m_BuildInfoTextAsset && !BuiltinData->m_DefaultDictionaryTextAsset && Resource) {
        BuiltinData->LoadTextAssets(*Resource);
    }
    if (Components) {
        GameComponents::RegisterAll(*Components);
        UIComponents::Register(*Components);
    }
    if (UI && UI->GetUIGroupCount() == 0) {
        UIRoot::Build(*UI);
    }
}

void GameEntry::OnDestroy() {
    // The pointer is static, so it is cleared only when its component sits on the object being
    // destroyed, not on that of another entry.
    if (BuiltinData && BuiltinData->GetGameObject() == GetGameObject()) {
        BuiltinData = nullptr;
    }
    Framework::GameEntry::OnDestroy();
}

} // namespace Game
