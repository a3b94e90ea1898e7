#include "game/buildings/BuildScript.h"

#include "data/lookups/SoundId.h"
#include "data/rows/DRBuild.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/EdgeHeldLabel.h"
#include "game/buildings/OpenBurst.h"
#include "game/buildings/UnlockLevelScript.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/sound/SoundExtension.h"
#include "map/records/BuildData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quarn {

namespace {

const std::string ALPHA_CLAMP = "_alphaclamp";
const std::string DISSOLVE_COLOR = "_color";

void SetActive(const Engine::Ref<Engine::GameObject>& obj, bool active) {
    if (Engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

// The labels are reached through their components; showing one shows its object.
template <class T> void SetActive(const Engine::Ref<T>& label, bool active) {
    if (T* l = label.Get()) {
        l->GetGameObject()->SetActive(active);
    }
}

} // namespace

void BuildScript::SetData(std::shared_ptr<BuildData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
    const auto& base = data->ScriptableBuild.Base;
    if (!base.empty()) {
        // Only the first foundation box counts, widened on x and z: a box from 2 to 4 on x is paid
        // on from 1.5 to 4.5. Without a box the corners keep their earlier values.
        triggerMin = {base[0].Min.x - TRIGGER_MARGIN, base[0].Min.y, base[0].Min.z - TRIGGER_MARGIN};
        triggerMax = {base[0].Max.x + TRIGGER_MARGIN, base[0].Max.y, base[0].Max.z + TRIGGER_MARGIN};
    }
}

void BuildScript::OnInit() {
    BuildViewDefined* view = View();
    if (view && view->Final) {
        // Found before RefreshView runs, because the first refresh may already put a material on
        // this renderer.
        buildRenderer = view->Final->GetComponent<Engine::MeshRenderer>();
    }
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen);
    }
    RefreshView();
    if (!view) {
        return;
    }
    if (UnlockLevelScript* level = view->UnlockLevel.Get()) {
        level->SetLevel(data->Config ? data->Config->UnlockLevel() : 0);
    }
    if (CostItemScript* cost = view->CostItem.Get()) {
        cost->SetItemId(data->Config ? data->Config->ItemID() : 0);
    }
    PlaceLabels();
}

// Needs a view: OnInit returns before this call when there is none.
void BuildScript::PlaceLabels() {
    BuildViewDefined* view = View();
    const ScriptableBuild& record = data->ScriptableBuild;
    // The layout gives the label spots in world coordinates (over the foundation, facing the
    // camera whichever way the building is turned), so they are set as world placements.
    if (CostItemScript* cost = view->CostItem.Get()) {
        Engine::Transform* t = cost->GetTransform();
        t->SetPosition(record.CostItemPos);
        t->SetEulerAngles(record.CostItemRotation);
        // Remembered while the label still has its full size; ShowUnlockLevel grows it back to
        // this value.
        costScale = t->GetLocalScale();
    }
    if (UnlockLevelScript* level = view->UnlockLevel.Get()) {
        Engine::Transform* t = level->GetTransform();
        t->SetPosition(record.LevelItemPos);
        t->SetEulerAngles(record.LevelItemRotation);
        unlockScale = t->GetLocalScale();
    }
}

int32_t BuildScript::GetUnlockLevel() const {
    return data->Config ? data->Config->UnlockLevel() : 0;
}

bool BuildScript::IsLevelLocked() const {
    return Context().User().Level.Value() < GetUnlockLevel();
}

void BuildScript::RefreshView() {
    BuildViewDefined* view = View();
    if (data->Open || data->Price() == 0) {
        if (view) {
            for (const auto& level : view->Levels) {
                SetActive(level, false);
            }
            SetActive(view->Base, false);
            SetActive(view->CostItem, false);
            SetActive(view->UnlockLevel, false);
        }
        SetShaderPercent(1);
        OnBuildOpen();
        return;
    }
    float x = 0;
    if (IsLevelLocked()) {
        if (view) {
            SetActive(view->UnlockLevel, true);
            SetActive(view->CostItem, false);
        }
    } else {
        if (view) {
            SetActive(view->UnlockLevel, false);
            SetActive(view->CostItem, true);
            if (CostItemScript* cost = view->CostItem.Get()) {
                cost->SetPrice(std::max<int64_t>(0, int64_t{data->Price()} - data->Cost));
            }
        }
        x = static_cast<float>(data->Cost) / static_cast<float>(data->Price());
    }
    if (view) {
        const size_t n = view->Levels.size();
        for (size_t i = 0; i < n; ++i) {
            SetActive(view->Levels[i],
                      x < 1.0f && x >= static_cast<float>(i + 1) / static_cast<float>(n + 1));
        }
        SetActive(view->Base, x < 1.0f);
    }
    if (x >= 1.0f) {
        if (GameBaseController* controller = Controller()) {
            controller->OnBuildOpen(*data);
        } else {
            data->Open = true;
        }
        OnBuildOpen();
        if (view) {
            SetActive(view->CostItem, false);
        }
        ShowOpenBurst(Context().Pools(), GetFocusPos());
        return;
    }
    if (view) {
        for (const auto& shown : view->CompleteShow) {
            SetActive(shown, false);
        }
    }
    // A started building jumps to at least a tenth of the effect, so the first coin shows.
    SetShaderPercent(x < 0.01f ? x : 0.1f + 0.9f * x);
}

// An open building comes through here again at each RefreshView, so an override has to cope with
// repeated calls.
void BuildScript::OnBuildOpen() {
    if (BuildViewDefined* view = View()) {
        SetActive(view->Final, true);
        for (const auto& shown : view->CompleteShow) {
            SetActive(shown, true);
        }
    }
    SetShaderPercent(1);
}

const EdgeHeldLabel* BuildScript::GetShownLabel() const {
    const BuildViewDefined* view = View();
    if (!view) {
        return nullptr;
    }
    const Engine::Component* labels[] = {view->CostItem.Get(), view->UnlockLevel.Get()};
    for (const Engine::Component* label : labels) {
        const Engine::GameObject* go = label ? label->GetGameObject() : nullptr;
        if (go && go->IsActiveInHierarchy()) {
            return go->GetComponent<EdgeHeldLabel>();
        }
    }
    return nullptr;
}

void BuildScript::SetShaderPercent(float value) {
    // Negative means nothing has been shown yet. The first value is taken over at once, so a
    // half-paid building appears at 0.55 after loading instead of growing from 0, and a finished
    // one starts with no glow. Later calls only move the target.
    if (shaderPercent < 0) {
        shaderPercent = value;
        shaderColorAlpha = value < 1.0f ? 1.0f : 0.0f;
        if (value >= 1.0f) {
            UseCompleteMaterial();
        } else if (UseBuildingMaterial()) {
            buildRenderer->GetSharedMaterial()->SetFloat(ALPHA_CLAMP, shaderPercent);
            SetDissolveAlpha(1.0f);
        }
    }
    shaderTargetPercent = value;
}

bool BuildScript::UseBuildingMaterial() {
    Engine::MeshRenderer* r = buildRenderer.Get();
    BuildViewDefined* view = View();
    if (!r || !view || !view->BuildingMaterial) {
        return false; // no effect to show: the shared materials are left alone
    }
    const Engine::MaterialPtr& current = r->GetSharedMaterial();
    // Compared by name prefix and not by pointer, because the renderer holds its own copy and not
    // the template's material. Finding it keeps the calls made on each growing frame from
    // replacing that copy.
    if (current && current->NameStartsWith(view->BuildingMaterial->GetName())) {
        return true;
    }
    // Every building fades on its own: the renderer gets its own copy of the effect material.
    r->SetSharedMaterial(view->BuildingMaterial);
    // Called for its side effect: it makes the renderer's own copy, which callers then reach
    // through GetSharedMaterial.
    r->GetMaterial();
    return r->GetSharedMaterial() != nullptr;
}

void BuildScript::UseCompleteMaterial() {
    Engine::MeshRenderer* r = buildRenderer.Get();
    BuildViewDefined* view = View();
    if (!r || !view || !view->BuildCompleteMaterial) {
        return;
    }
    const Engine::MaterialPtr& current = r->GetSharedMaterial();
    if (!current || !current->NameStartsWith(view->BuildCompleteMaterial->GetName())) {
        r->SetSharedMaterial(view->BuildCompleteMaterial);
    }
}

void BuildScript::SetDissolveAlpha(float alpha) {
    Engine::MeshRenderer* r = buildRenderer.Get();
    const Engine::MaterialPtr& m = r ? r->GetSharedMaterial() : nullptr;
    if (!m) {
        return;
    }
    // Read, changed and written back so that only the alpha differs and the authored colour stays.
    Engine::Vector4 c = m->GetVector(DISSOLVE_COLOR, {1, 1, 1, 1});
    c.w = alpha;
    m->SetVector(DISSOLVE_COLOR, c);
}

bool BuildScript::InTrigger(const Engine::Vector3& p) const {
    return p.x >= triggerMin.x && p.x <= triggerMax.x && p.z >= triggerMin.z && p.z <= triggerMax.z;
}

int32_t BuildScript::StepAmount(float delta) const {
    // Rounded down: a short frame pays nothing until the speed has grown.
    return static_cast<int32_t>(std::floor(pace.costSpeed * delta));
}

// Payment goes first, so a new target already moves the effect in the same frame. The effect also
// runs on an open building, where the last growth and the fading glow still have to play out.
void BuildScript::UpdateLogic(float delta) {
    if (!data->Open && data->PlatformOpen && !IsLevelLocked()) {
        UpdatePayment(delta);
    }
    UpdateShader(delta);
}

void BuildScript::UpdatePayment(float delta) {
    GameBaseController* controller = Controller();
    Player* player = controller ? controller->GetPlayer() : nullptr;
    if (!player) {
        return;
    }
    if (!InTrigger(player->CacheTransform()->GetPosition())) {
        pace.Leave();
        return;
    }
    // Paying in fixed ticks keeps the rate independent of the frame rate. A long frame may bring
    // several ticks, and the Open test drops the rest once one of them finishes the building.
    for (int tick = payClock.Advance(delta); tick > 0 && !data->Open; --tick) {
        PayStep(Engine::SimulationClock::STEP);
    }
}

void BuildScript::PayStep(float delta) {
    if (!pace.Step(delta)) {
        return;
    }
    GameBaseController* controller = Controller();
    Game::UserData& user = Context().User();
    const int32_t item = data->Config ? data->Config->ItemID() : 0;
    int32_t amount = StepAmount(delta);
    amount = std::min(amount, user.GetItemCount(item));
    amount = std::min(amount, data->Price() - data->Cost);
    if (amount < 1 || !user.HasEnoughItem(item, amount)) {
        return;
    }
    user.RemoveItem(item, amount);
    Game::SoundExtension::PlaySound(Game::SoundId::PAY);
    data->Cost += amount;
    if (data->Cost >= data->Price()) {
        data->Cost = data->Price();
        Game::SoundExtension::PlaySound(Game::SoundId::BUILD_COMPLETE);
        if (BuildViewDefined* view = View()) {
            SetActive(view->Final, true);
        }
    }
    if (Game::WorldData* world = controller ? controller->GetCurrentWorldData() : nullptr) {
        world->SetBuildCost(data->Index, data->Cost);
    }
    RefreshView();
}

// Works in two phases. The shown progress first climbs by 1 per second to its target; once it is
// at 1 the glow fades over about a second, and when it drops below zero the finished material
// replaces the effect. From 0.55 to a full price that is 0.45 s of growth and then the fade.
void BuildScript::UpdateShader(float delta) {
    const bool growing = shaderPercent >= 0 && shaderPercent < shaderTargetPercent;
    const bool glowing = shaderPercent >= 1.0f && shaderColorAlpha > 0;
    if (!growing && !glowing) {
        return; // most buildings most of the time: nothing to look up
    }
    Engine::MeshRenderer* r = buildRenderer.Get();
    BuildViewDefined* view = View();
    const bool hasEffect = r && view && view->BuildingMaterial;
    if (shaderPercent >= 0 && shaderPercent < shaderTargetPercent) {
        shaderPercent = std::min(shaderPercent + delta, shaderTargetPercent);
        if (hasEffect && UseBuildingMaterial()) {
            r->GetSharedMaterial()->SetFloat(ALPHA_CLAMP, shaderPercent);
        }
    }
    // Tested afresh, since the growth above may have reached 1 in this very call.
    if (shaderPercent >= 1.0f && shaderColorAlpha > 0) {
        shaderColorAlpha -= delta;
        // The glow has already been lowered, so it runs out even without a renderer and the early
        // return takes over.
        if (!r) {
            return;
        }
        const bool carriesEffect = hasEffect && r->GetSharedMaterial() &&
                                   r->GetSharedMaterial()->NameStartsWith(view->BuildingMaterial->GetName());
        if (shaderColorAlpha >= 0) {
            if (carriesEffect) {
                SetDissolveAlpha(shaderColorAlpha);
            }
        } else {
            shaderColorAlpha = 0;
            if (carriesEffect) {
                SetDissolveAlpha(0);
            }
            UseCompleteMaterial();
        }
    }
}

bool BuildScript::UnlockByLevel(int32_t level) const {
    return !data->Open && data->PlatformOpen && level >= GetUnlockLevel();
}

void BuildScript::ShowUnlockLevel() {
    BuildViewDefined* view = View();
    UnlockLevelScript* level = view ? view->UnlockLevel.Get() : nullptr;
    CostItemScript* cost = view ? view->CostItem.Get() : nullptr;
    if (!level || !cost) {
        // Without both labels there is nothing to animate, so the parts switch at once.
        RefreshView();
        return;
    }
    Engine::Ref<UnlockLevelScript> levelRef = level;
    Engine::Ref<CostItemScript> costRef = cost;
    const Engine::Vector3 levelScale = unlockScale;
    const Engine::Vector3 priceScale = costScale;
    // The callback holds a bare this, and this weak pointer guards it: the token belongs to the
    // script and expires with it, so the callback returns before touching any member.
    std::weak_ptr<bool> alive = aliveToken;
    Engine::Tweens::Scale(level->GetTransform(), Engine::Vector3(0.0f), LABEL_TWEEN_TIME)
        ->OnComplete([this, alive, levelRef, costRef, levelScale, priceScale]() {
            UnlockLevelScript* l = levelRef.Get();
            CostItemScript* c = costRef.Get();
            if (alive.expired() || !l || !c) {
                return; // the world went away while the label shrank
            }
            // The shrunken label gets its size back before it is hidden, so it is not stuck at
            // zero scale if it is shown again.
            l->GetTransform()->SetLocalScale(levelScale);
            l->GetGameObject()->SetActive(false);
            c->GetGameObject()->SetActive(true);
            c->GetTransform()->SetLocalScale(Engine::Vector3(0.0f));
            Engine::Tweens::Scale(c->GetTransform(), priceScale, LABEL_TWEEN_TIME);
            // Last, so the record has the final say over which labels and stages are visible.
            RefreshView();
        });
}

void BuildScript::OnPlatformOpen() {
    // Set before the refresh; from now on UpdateLogic accepts payment if the level is high enough.
    data->PlatformOpen = true;
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(true);
    }
    RefreshView();
}

int32_t BuildScript::GetDataIndex() const {
    return data ? data->Index : 0;
}

// Falls back from the foundation to the building's object, and to the origin when that is gone.
// RefreshView also places the opening burst here.
Engine::Vector3 BuildScript::GetFocusPos() const {
    BuildViewDefined* view = View();
    if (view && view->Base) {
        return view->Base->GetTransform()->GetPosition();
    }
    Engine::GameObject* obj = go.Get();
    return obj ? obj->GetTransform()->GetPosition() : Engine::Vector3(0.0f);
}

// Looked up on each call instead of being kept, so a destroyed object gives null and not a stale
// pointer.
BuildViewDefined* BuildScript::View() const {
    Engine::GameObject* obj = go.Get();
    return obj ? obj->GetComponent<BuildViewDefined>() : nullptr;
}

} // namespace Quarn
