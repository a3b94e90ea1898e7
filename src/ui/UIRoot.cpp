#include "ui/UIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIComponent.h"
#include "ui/GuiGroupHelper.h"

#include <string>

namespace Game {

Engine::GameObject* UIRoot::Build(Framework::UIComponent& ui) {
    Engine::GameObject* root =
        Engine::GameObject::CreateWith<Engine::RectTransform>(ROOT_NAME, ui.GetGameObject()->GetTransform());
    auto* canvas = root->AddComponent<Engine::Canvas>();
    // The shorter side decides: in portrait the width (taller phones get more height), turned to
    // landscape the height, so the UI keeps its size and the world shows beside it.
    canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithShorterSide;
    canvas->referenceResolution = {1080, 2280};
    canvas->Refresh();
    ui.SetInstanceRoot(root->GetTransform());
    ui.SetGroupHelperFactory([](const std::string& groupName, Engine::Transform* parent) {
        Engine::GameObject* group =
            Engine::GameObject::CreateWith<Engine::RectTransform>("UI Group - " + groupName, parent);
        auto* rect = static_cast<Engine::RectTransform*>(group->GetTransform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        return group->AddComponent<GuiGroupHelper>();
    });
    for (const GroupInfo& info : GROUPS) {
        ui.AddUIGroup(std::string(info.name), info.depth);
    }
    return root;
}

} // namespace Game
