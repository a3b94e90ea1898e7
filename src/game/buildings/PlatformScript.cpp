#include "game/buildings/PlatformScript.h"

#include "data/lookups/SoundId.h"
#include "data/rows/DRPlatform.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/OpenBurst.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/sound/SoundExtension.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/records/PlatformData.h"
#include "map/render/QuarnMap.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

namespace {

GraphicsMeshRenderer* Renderer(const GameContext& context, int32_t index) {
    QuarnMap* map = context.Map;
    return map ? map->GetRenderer(index) : nullptr;
}

} // namespace

void PlatformScript::SetData(std::shared_ptr<PlatformData> record, const MapUtils::FloorData& floor) {
    data = std::move(record);
    go = floor;
    distanceSqr = LABEL_DISTANCE_SQR;
}

void PlatformScript::OnInit() {
    // A platform without a price row can never be paid for; it stays closed.
    data->Open = data->Config != nullptr && data->Cost >= data->Config->ItemCount();
    GraphicsMeshRenderer* renderer = Renderer(Context(), go.Index);
    if (!renderer) {
        return;
    }
    renderIndex = renderer->Add(data->Pos, data->Rotation, data->Scale);
    renderer->SetActive(renderIndex, data->Open);
    if (QuarnMap* map = Context().Map) {
        GraphicsMeshRenderer* ghosts = map->GetGhostRenderer();
        ghostIndex = ghosts->Add(data->Pos, Engine::Vector3(0.0f), data->Scale);
        ghosts->SetActive(ghostIndex, false);
        ShowGhost(!data->Open && data->OpenAble);
    }
}

void PlatformScript::ShowGhost(bool shown) {
    if (shown == ghostShown || ghostIndex < 0) {
        return;
    }
    ghostShown = shown;
    if (QuarnMap* map = Context().Map) {
        map->GetGhostRenderer()->SetActive(ghostIndex, shown);
    }
}

// Pay calls this after pace.Step has raised the speed, so the first step uses 31.5: at 1/60 second
// that is 0.525, rounded to 1.
int32_t PlatformScript::StepAmount(float delta) const {
    // Rounded to nearest: the very first step at 60 frames a second already pays one.
    return Engine::Math::RoundToInt(pace.costSpeed * delta);
}

void PlatformScript::UpdateLogic(float delta) {
    // A neighbour's opening puts this one up for sale: its outline shows from then on.
    ShowGhost(!data->Open && data->OpenAble);
    if (data->Open || !data->OpenAble || !data->Config) {
        return;
    }
    GameBaseController* controller = Controller();
    Player* player = controller ? controller->GetPlayer() : nullptr;
    if (!player) {
        return;
    }
    const Engine::Vector3 p = player->CacheTransform()->GetPosition();
    const Engine::Vector3 d = p - data->Pos;
    if (glm::dot(d, d) >= distanceSqr) {
        HideLabel();
        pace.Leave();
        return;
    }
    ShowLabel();
    if (std::abs(d.x) <= PAY_HALF_SIZE && std::abs(d.z) <= PAY_HALF_SIZE) {
        for (int tick = payClock.Advance(delta); tick > 0; --tick) {
            Pay(Engine::SimulationClock::STEP);
        }
    }
    const int64_t left = int64_t{data->Config->ItemCount()} - data->Cost;
    if (left != shownPrice) {
        // Only a changed price is written: the label's text is not rebuilt every frame.
        shownPrice = left;
        if (CostItemScript* label = costItem ? costItem->GetComponent<CostItemScript>() : nullptr) {
            label->SetPrice(left);
        }
    }
    if (data->Cost >= data->Config->ItemCount()) {
        Open();
    }
}

void PlatformScript::Pay(float delta) {
    if (!pace.Step(delta)) {
        return;
    }
    Game::UserData& user = Context().User();
    const int32_t item = data->Config->ItemID();
    int32_t amount = StepAmount(delta);
    amount = std::min(amount, data->Config->ItemCount() - data->Cost);
    amount = std::min(amount, user.GetItemCount(item));
    if (amount < 1 || !user.HasEnoughItem(item, amount)) {
        return;
    }
    user.RemoveItem(item, amount);
    Game::SoundExtension::PlaySound(Game::SoundId::PAY);
    data->Cost = std::min(data->Cost + amount, data->Config->ItemCount());
    if (GameBaseController* controller = Controller()) {
        if (Game::WorldData* world = controller->GetCurrentWorldData()) {
            world->SetPlatformCost(data->Index, data->Cost);
        }
    }
}

void PlatformScript::ShowLabel() {
    if (Engine::GameObject* label = costItem.Get()) {
        if (shrinking) {
            // The player came back while it shrank: it grows again instead of going away.
            shrinking = false;
            Engine::Tweens::Kill(label->GetTransform());
            Engine::Tweens::Scale(label->GetTransform(), Engine::Vector3(1.0f), TWEEN_TIME)
                ->SetEase(Engine::Ease::OutBounce);
        }
        return;
    }
    Engine::GameObject* label = Context().Pools().Alloc(COST_ITEM_POOL);
    if (!label) {
        return;
    }
    costItem = label;
    shownPrice = -1;
    Engine::Transform* t = label->GetTransform();
    t->SetPosition(data->Pos + Engine::Vector3(0.0f, LABEL_HEIGHT, 0.0f));
    t->SetEulerAngles({LABEL_PITCH, 0.0f, 0.0f});
    t->SetLocalScale(Engine::Vector3(0.0f));
    Engine::Tweens::Kill(t);
    Engine::Tweens::Scale(t, Engine::Vector3(1.0f), TWEEN_TIME)->SetEase(Engine::Ease::OutBounce);
    if (CostItemScript* script = label->GetComponent<CostItemScript>()) {
        script->SetItemId(data->Config->ItemID());
    }
}

void PlatformScript::HideLabel() {
    Engine::GameObject* label = costItem.Get();
    if (!label || shrinking) {
        return;
    }
    shrinking = true;
    // Plain data only, so the callback fits in the tween's own room: the label's handle is read
    // before anything of this script. While the label lives, this script does (going away, it
    // hands the label back and kills the shrink); a label gone with the world ends it there.
    const Engine::Ref<Engine::GameObject> shrunk = label;
    Engine::Tweens::Scale(label->GetTransform(), Engine::Vector3(0.0f), TWEEN_TIME)
        ->SetEase(Engine::Ease::OutBounce)
        ->OnComplete([this, shrunk]() {
            if (shrunk.IsValid() && costItem == shrunk) {
                ReturnLabel();
            }
        });
}

void PlatformScript::ReturnLabel() {
    Engine::GameObject* label = costItem.Get();
    costItem = nullptr;
    shrinking = false;
    if (!label) {
        return;
    }
    // A shrink still running would hand the label back a second time when it ends.
    Engine::Tweens::Kill(label->GetTransform());
    Context().Pools().Dealloc(COST_ITEM_POOL, label);
}

void PlatformScript::Open() {
    Game::SoundExtension::PlaySound(Game::SoundId::UNLOCK);
    if (GameBaseController* controller = Controller()) {
        controller->OnPlatformOpen(*data);
    } else {
        data->Open = true;
    }
    ShowGhost(false);
    tweenScale = Engine::Vector3(0.0f);
    if (GraphicsMeshRenderer* renderer = Renderer(Context(), go.Index)) {
        renderer->SetActive(renderIndex, true);
        SetTile(tweenScale);
    }
    std::weak_ptr<bool> alive = aliveToken;
    Engine::Tweens::To([this, alive]() { return alive.expired() ? Engine::Vector3(0.0f) : tweenScale; },
                       [this, alive](const Engine::Vector3& v) {
                           if (!alive.expired()) {
                               tweenScale = v;
                               SetTile(v);
                           }
                       },
                       data->Scale, TWEEN_TIME)
        ->SetEase(Engine::Ease::OutBounce)
        ->OnComplete([this, alive]() {
            if (!alive.expired()) {
                tweenScale = data->Scale;
                SetTile(data->Scale);
            }
        });
    ReturnLabel();
    ShowOpenBurst(Context().Pools(), data->Pos);
}

void PlatformScript::SetTile(const Engine::Vector3& scale) {
    if (GraphicsMeshRenderer* renderer = Renderer(Context(), go.Index)) {
        renderer->SetTransform(renderIndex, data->Pos, data->Rotation, scale);
    }
}

void PlatformScript::Destroy() {
    ReturnLabel();
    // The spring-up tween may outlive the world; it must not draw into the next one.
    aliveToken = std::make_shared<bool>(true);
}

} // namespace Quarn
