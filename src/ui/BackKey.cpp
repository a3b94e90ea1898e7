#include "ui/BackKey.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "ui/UIExtension.h"
#include "ui/WidgetPath.h"

#include <algorithm>

namespace Game {

namespace {

// Where the forms keep their close buttons.
constexpr const char* CLOSE_PATHS[] = {"Panel/CloseBtn", "Panel/Close"};

Engine::Button* CloseButton(Framework::UIForm* form) {
    Framework::UIFormLogic* logic = form ? form->GetLogic() : nullptr;
    if (!logic || !logic->GetGameObject()->IsActiveInHierarchy()) {
        return nullptr;
    }
    for (const char* path : CLOSE_PATHS) {
        if (auto button = FindWidget<Engine::Button>(logic->GetTransform(), path);
            button && button->IsInteractable()) {
            return button.Get();
        }
    }
    return nullptr;
}

} // namespace

void BackKey::Press(Framework::UIComponent& ui) {
    std::vector<Framework::UIGroup*> groups = ui.GetAllUIGroups();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Framework::UIGroup* a, const Framework::UIGroup* b) {
                         return a->GetDepth() > b->GetDepth();
                     });
    for (Framework::UIGroup* group : groups) {
        for (Framework::UIForm* form : group->GetAllUIForms()) {
            if (Engine::Button* close = CloseButton(form)) {
                close->onClick.Invoke();
                return;
            }
        }
    }
    UIExtension::OpenUIForm(ui, UIFormId::Settings, nullptr);
}

} // namespace Game
