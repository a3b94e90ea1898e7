/*
 * Shows or hides one scene object by its record's PlatformOpen flag, which OnPlatformOpen sets
 * before reapplying it through OnInit.
 */
#include "game/buildings/DecorationScript.h"

#include "engine/core/GameObject.h"
#include "map/records/DecorationData.h"

namespace Quarn {

void DecorationScript::SetData(std::shared_ptr<DecorationData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
}

// Needs SetData first, for the record.
void DecorationScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen);
    }
}

void DecorationScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    OnInit();
}

} // namespace Quarn
