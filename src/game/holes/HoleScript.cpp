#include "game/holes/HoleScript.h"

#include "app/QuarnContext.h"
#include "data/rows/DRHole.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/controller/GameBaseController.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/records/HoleData.h"
#include "map/render/QuarnMap.h"

namespace Quarn {

void HoleScript::SetData(std::shared_ptr<HoleData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
    hp = data->Config ? static_cast<float>(data->Config->Hp()) : 0.0f;
}

void HoleScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen);
    }
    CheckTreasure();
}

void HoleScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(true);
    }
    CheckTreasure();
}

bool HoleScript::Available() const {
    return data->PlatformOpen && hp > 0;
}

void HoleScript::Reborn() {
    hp = data->Config ? static_cast<float>(data->Config->Hp()) : 0.0f;
}

void HoleScript::CloseView() {}

void HoleScript::CheckTreasure() {
    if (!data->PlatformOpen || !data->Config || data->Config->FirstDrop().empty()) {
        return;
    }
    Game::WorldData* world = Game::QuarnContext::Instance()->GameController()->GetCurrentWorldData();
    if (world && world->GetHoleFirstDropped(data->GetUid())) {
        return;
    }
    SetTreasureLightVisible(true);
}

void HoleScript::SetTreasureLightVisible(bool value) {
    Kernel::ScenePoolManager& pools = *Kernel::ScenePoolManager::Instance();
    if (value) {
        if (treasureLight || !go) {
            return;
        }
        Engine::GameObject* light = pools.Alloc(TREASURE_LIGHT_POOL);
        if (!light) {
            return;
        }
        QuarnMap* map = Game::QuarnContext::Instance()->QuarnMap();
        light->GetTransform()->SetParent(map ? map->GetHole() : nullptr, false);
        light->GetTransform()->SetPosition(go->GetTransform()->GetPosition());
        treasureLight = light;
    } else if (treasureLight) {
        pools.Dealloc(TREASURE_LIGHT_POOL, treasureLight);
        treasureLight = nullptr;
    }
}

void HoleScript::Destroy() {
    SetTreasureLightVisible(false);
    MapObjectScript::Destroy();
}

} // namespace Quarn
