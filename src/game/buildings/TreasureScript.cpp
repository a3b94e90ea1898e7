#include "game/buildings/TreasureScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kernel/utils/TransformExtension.h"
#include "map/records/TreasureData.h"

namespace Quarn {

void TreasureScript::SetData(std::shared_ptr<TreasureData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
    obj->GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    if (Engine::Transform* dummy =
            Kernel::TransformExtension::FindTree(obj->GetTransform(), "Effect_dummy")) {
        effect = dummy->GetGameObject();
        effect->SetActive(false);
    }
    hideTimer = 0;
}

void TreasureScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen && !data->Rewarded);
    }
}

void TreasureScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    OnInit();
}

void TreasureScript::UpdateLogic(float /*delta*/) {}

} // namespace Quarn
