#include "game/buildings/BuildInteractiveScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "map/records/BuildData.h"

namespace Quarn {

void BuildInteractiveScript::SetData(std::shared_ptr<BuildData> record, Engine::GameObject* obj) {
    BuildScript::SetData(std::move(record), obj);
    BuildViewDefined* view = View();
    Engine::GameObject* zone = view ? view->ActionZone.Get() : nullptr;
    if (!zone) {
        Engine::Log::Warning("=====" + (obj ? obj->GetName() : std::string()));
        return;
    }
    actionZone = zone;
    const Engine::Vector3 p = zone->GetTransform()->GetPosition();
    actionZonePos = {p.x, 0.0f, p.z};
}

void BuildInteractiveScript::UpdateLogic(float delta) {
    BuildScript::UpdateLogic(delta);
    if (!data->Open) {
        return;
    }
    GameBaseController* controller = Controller();
    Player* player = controller ? controller->GetPlayer() : nullptr;
    if (player) {
        UpdateActionZone(player->CacheTransform()->GetPosition());
    }
}

void BuildInteractiveScript::UpdateActionZone(const Engine::Vector3& playerPos) {
    const float dx = actionZonePos.x - playerPos.x;
    const float dz = actionZonePos.z - playerPos.z;
    if (dx * dx + dz * dz < ACTION_ZONE_RADIUS_SQR) {
        if (!isPlayerInActionZone) {
            isPlayerInActionZone = true;
            LightZoneMark(true);
            OnPlayerEnterActionZone();
        }
        OnPlayerStayActionZone();
    } else if (isPlayerInActionZone) {
        isPlayerInActionZone = false;
        LightZoneMark(false);
        OnPlayerExitActionZone();
    }
}

void BuildInteractiveScript::LightZoneMark(bool lit) {
    BuildViewDefined* view = View();
    Engine::MeshRenderer* ring = view ? view->ZoneMark.Get() : nullptr;
    if (!ring || !view->ZoneLitMaterial) {
        return;
    }
    if (!zoneMaterial) {
        zoneMaterial = ring->GetSharedMaterial();
    }
    ring->SetSharedMaterial(lit ? view->ZoneLitMaterial : zoneMaterial);
    zoneLit = lit;
}

} // namespace Quarn
