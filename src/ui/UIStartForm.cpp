#include "ui/UIStartForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIWidgets.h"

namespace Game {

void UIStartForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    GoTopGroup = UIWidgets::FindObject(root, PATH_TOP_GROUP);
    ImgExpProgressBar = UIWidgets::Find<Engine::Image>(root, PATH_EXP_BAR);
    GoldLabel = UIWidgets::Find<Engine::Text>(root, PATH_GOLD);
    SandLabel = UIWidgets::Find<Engine::Text>(root, PATH_SAND);
    LevelLabel = UIWidgets::Find<Engine::Text>(root, PATH_LEVEL);
    ExpLabel = UIWidgets::Find<Engine::Text>(root, PATH_EXP);
    WorldLabel = UIWidgets::Find<Engine::Text>(root, PATH_WORLD);
}

} // namespace Game
