#include "game/buildings/BuildScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/CostItemScript.h"
#include "game/buildings/UnlockLevelScript.h"
#include "map/records/BuildData.h"

namespace Quarn {

namespace {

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
        triggerMin = {base[0].Min.x - TRIGGER_MARGIN, base[0].Min.y, base[0].Min.z - TRIGGER_MARGIN};
        triggerMax = {base[0].Max.x + TRIGGER_MARGIN, base[0].Max.y, base[0].Max.z + TRIGGER_MARGIN};
    }
}

void BuildScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen);
    }
    RefreshView();
}

void BuildScript::UpdateLogic(float /*delta*/) {}

void BuildScript::RefreshView() {
    BuildViewDefined* view = View();
    if (!view) {
        return;
    }
    const bool finished = data->Open || data->Price() == 0;
    const float x = finished ? 1.0f : static_cast<float>(data->Cost) / static_cast<float>(data->Price());
    const size_t n = view->Levels.size();
    for (size_t i = 0; i < n; ++i) {
        SetActive(view->Levels[i], x < 1.0f && x >= static_cast<float>(i + 1) / static_cast<float>(n + 1));
    }
    SetActive(view->Base, x < 1.0f);
    SetActive(view->CostItem, false);
    SetActive(view->UnlockLevel, false);
    if (finished) {
        OnBuildOpen();
        return;
    }
    for (const auto& shown : view->CompleteShow) {
        SetActive(shown, false);
    }
}

void BuildScript::OnBuildOpen() {
    if (BuildViewDefined* view = View()) {
        SetActive(view->Final, true);
        for (const auto& shown : view->CompleteShow) {
            SetActive(shown, true);
        }
    }
}

void BuildScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(true);
    }
    RefreshView();
}

int32_t BuildScript::GetDataIndex() const {
    return data ? data->Index : 0;
}

Engine::Vector3 BuildScript::GetFocusPos() const {
    BuildViewDefined* view = View();
    if (view && view->Base) {
        return view->Base->GetTransform()->GetPosition();
    }
    Engine::GameObject* obj = go.Get();
    return obj ? obj->GetTransform()->GetPosition() : Engine::Vector3(0.0f);
}

BuildViewDefined* BuildScript::View() const {
    Engine::GameObject* obj = go.Get();
    return obj ? obj->GetComponent<BuildViewDefined>() : nullptr;
}

} // namespace Quarn
