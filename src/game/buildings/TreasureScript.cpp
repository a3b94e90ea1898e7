#include "game/buildings/TreasureScript.h"

#include "data/lookups/SoundId.h"
#include "data/rows/DRDrop.h"
#include "data/tables/DataTableComponentExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/sound/SoundExtension.h"
#include "kernel/utils/TransformExtension.h"
#include "map/records/TreasureData.h"

namespace Quarn {

namespace {

constexpr const char* LID = "upbox";
constexpr const char* EFFECT = "Effect_dummy";

} // namespace

void TreasureScript::SetData(std::shared_ptr<TreasureData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
    obj->GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    if (Engine::Transform* dummy = Kernel::TransformExtension::FindTree(obj->GetTransform(), EFFECT)) {
        effect = dummy->GetGameObject();
        effect->SetActive(false);
    }
    hideTimer = 0;
}

Engine::Transform* TreasureScript::Lid() const {
    Engine::GameObject* obj = go.Get();
    return obj ? Kernel::TransformExtension::FindTree(obj->GetTransform(), LID) : nullptr;
}

void TreasureScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen && !data->Rewarded);
    }
}

void TreasureScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    Engine::GameObject* obj = go.Get();
    if (!obj || data->Rewarded) {
        return; // opened in an earlier visit: it stays gone
    }
    obj->SetActive(true);
    Engine::Transform* t = obj->GetTransform();
    // Scaled to zero first so that the tween has something to grow from.
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    Engine::Tweens::Scale(t, {1.0f, 1.0f, 1.0f}, GROW_TIME)->SetEase(Engine::Ease::OutBounce);
}

void TreasureScript::UpdateLogic(float delta) {
    if (!data->Rewarded && data->PlatformOpen) {
        GameBaseController* controller = Controller();
        Player* player = controller ? controller->GetPlayer() : nullptr;
        Engine::GameObject* obj = go.Get();
        if (player && obj) {
            const Engine::Vector3 d =
                player->CacheTransform()->GetPosition() - obj->GetTransform()->GetPosition();
            // The limit is a squared length, about 1.41 units. An offset of (1, 0, 0.9) gives 1.81
            // and opens the chest; (1, 0, 1) gives 2 and does not.
            if (glm::dot(d, d) < OPEN_DISTANCE_SQR) {
                // Set before the swing starts, so that the following frames, with the player still
                // near, do not start a second opening.
                data->Rewarded = true;
                if (Engine::GameObject* burst = effect.Get()) {
                    burst->SetActive(true);
                }
                if (Engine::Transform* lid = Lid()) {
                    Engine::Tweens::LocalRotate(lid, {-120.0f, 0.0f, 0.0f}, LID_TIME)->OnComplete([this] {
                        Open();
                    });
                } else {
                    // Without a lid there is no swing to wait for, and the hide timer below starts
                    // counting in this same call.
                    Open();
                }
            }
        }
    }
    if (hideTimer > 0) {
        // With a lid, hiding comes about 0.3 + 1 = 1.3 s after the player came near.
        hideTimer -= delta;
        if (hideTimer <= 0) {
            if (Engine::GameObject* obj = go.Get()) {
                obj->SetActive(false);
            }
        }
    }
}

void TreasureScript::Open() {
    GameBaseController* controller = Controller();
    if (controller) {
        controller->OnTreasureOpen(this);
    }
    hideTimer = HIDE_DELAY;
    Game::SoundExtension::PlaySoundAt(Game::SoundId::TREASURE, data->Pos);
    const Framework::DataTableComponent* tables = controller ? controller->GetDataTables() : nullptr;
    const Game::DRDrop* row =
        tables
            ? Game::DataTableComponentExtension::GetItem<Game::DRDrop>(*tables, data->ScriptableData.DropId)
            : nullptr;
    if (!row || !controller) {
        return; // no drop row: the chest opens and vanishes empty-handed
    }
    Engine::Vector3 from = data->Pos;
    if (Engine::GameObject* obj = go.Get()) {
        from = obj->GetTransform()->GetPosition();
    }
    from.y += DROP_HEIGHT;
    for (const Game::ItemDrop& entry : row->DropItem()) {
        controller->GetDrops().DropPackageItem(from, {.itemId = entry.itemId, .count = entry.count});
    }
}

void TreasureScript::Destroy() {
    // The lid tween calls back into this script; it must not outlive the world.
    if (Engine::Transform* lid = Lid()) {
        Engine::Tweens::Kill(lid);
    }
    if (Engine::GameObject* obj = go.Get()) {
        // Both kills reach their targets through go, so they come before the base call that
        // destroys the object.
        Engine::Tweens::Kill(obj->GetTransform());
    }
    MapObjectScript::Destroy();
}

} // namespace Quarn
