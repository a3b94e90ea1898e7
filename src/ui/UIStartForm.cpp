#include "ui/UIStartForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

void UIStartForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    Engine::Transform* top = root->Find(PATH_TOP_GROUP);
    GoTopGroup = top ? top->GetGameObject() : nullptr;
    ImgExpProgressBar = FindWidget<Engine::Image>(PATH_EXP_BAR);
    GoldLabel = FindWidget<Engine::Text>(PATH_GOLD);
    SandLabel = FindWidget<Engine::Text>(PATH_SAND);
    LevelLabel = FindWidget<Engine::Text>(PATH_LEVEL);
    ExpLabel = FindWidget<Engine::Text>(PATH_EXP);
    WorldLabel = FindWidget<Engine::Text>(PATH_WORLD);
}

} // namespace Game
