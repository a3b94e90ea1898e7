#include "ui/UIExtension.h"

#include "data/rows/DRUIForm.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/AssetUtility.h"
#include "ui/GuiForm.h"

#include <algorithm>
#include <functional>

namespace Game {

namespace {

// Null when the table component, the table or the row is missing, so callers need one check.
const DRUIForm* FindRow(UIFormId uiFormId) {
    const Framework::DataTableComponent* tables = Framework::GameEntry::DataTable;
    const Framework::DataTable<DRUIForm>* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
}

Framework::UIForm* FindForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                            const std::string& uiGroupName) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        return nullptr;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    if (uiGroupName.empty()) {
        return uiComponent.GetUIForm(asset);
    }
    Framework::UIGroup* group = uiComponent.GetUIGroup(uiGroupName);
    // An unknown group gives null, not a search of the other groups.
    return group ? group->GetUIForm(asset) : nullptr;
}

// Moves a value from where it is to `target` over `duration` seconds, one step a frame.
UIStep Approach(std::function<float()> get, std::function<void(float)> set, float target, float duration) {
    struct State {
        bool started = false;
        float start = 0;
        float t = 0;
    };
    // Held by pointer because a std::function may be copied: all copies then advance the same
    // clock.
    auto state = std::make_shared<State>();
    return [state, get = std::move(get), set = std::move(set), target, duration](float deltaTime) {
        // The start value is read at the first call, not when the step is built, so a step run
        // after another starts where that one ended.
        if (!state->started) {
            state->started = true;
            state->start = get();
        }
        // From 0 to 1 over 0.5 s, frames of 0.25 s set 0.5, then 1, then the exact target, and
        // only the third call returns true. A duration of 0 skips this branch, so nothing is
        // divided by zero.
        if (state->t < duration) {
            state->t += deltaTime;
            set(state->start + (target - state->start) * std::min(1.0f, state->t / duration));
            return false;
        }
        set(target);
        return true;
    };
}

} // namespace

std::optional<int> UIExtension::OpenUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                                           const void* userData) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(uiFormId));
        return std::nullopt;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    // Loading counts as open, so a second request made before the first has finished loading does
    // not give two instances.
    if (!row->AllowMultiInstance() && (uiComponent.IsLoadingUIForm(asset) || uiComponent.HasUIForm(asset))) {
        return std::nullopt;
    }
    const int serialId =
        uiComponent.OpenUIForm(asset, row->UIGroupName(), 50, row->PauseCoveredUIForm(), userData);
    if (serialId == 0) {
        return std::nullopt;
    }
    return serialId;
}

bool UIExtension::HasUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                            const std::string& uiGroupName) {
    return FindForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

GuiForm* UIExtension::GetUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                                const std::string& uiGroupName) {
    Framework::UIForm* form = FindForm(uiComponent, uiFormId, uiGroupName);
    // Also null when the form is open but its logic is no GuiForm, although HasUIForm is then
    // true.
    return form ? dynamic_cast<GuiForm*>(form->GetLogic()) : nullptr;
}

void UIExtension::CloseUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId) {
    if (GuiForm* form = GetUIForm(uiComponent, uiFormId)) {
        // Stops first: in the other order the closing sequence would be stopped as well.
        form->StopAllSequences();
        form->StartSequence(form->CloseCo(GuiForm::FadeTime));
    }
}

void UIExtension::CloseUIForm(Framework::UIComponent& uiComponent, Framework::UIForm* uiForm) {
    uiComponent.CloseUIForm(uiForm);
}

UIStep UIExtension::FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration) {
    // When the group is gone the writes are skipped, but the step still runs out its time and
    // returns true.
    Engine::Ref<Engine::CanvasGroup> group(canvasGroup);
    return Approach([group] { return group.Get() ? group.Get()->GetAlpha() : 0.0f; },
                    [group](float a) {
                        if (Engine::CanvasGroup* g = group.Get()) {
                            g->SetAlpha(a);
                        }
                    },
                    alpha, duration);
}

UIStep UIExtension::SmoothValue(Engine::Image* slider, float value, float duration) {
    Engine::Ref<Engine::Image> image(slider);
    return Approach([image] { return image.Get() ? image.Get()->GetFillAmount() : 0.0f; },
                    [image](float v) {
                        if (Engine::Image* i = image.Get()) {
                            i->SetFillAmount(v);
                        }
                    },
                    value, duration);
}

} // namespace Game
