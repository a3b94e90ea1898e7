#include "ui/UITreasureGotForm.h"

#include "ui/UIWidgets.h"

namespace Game {

void UITreasureGotForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    GoLight = UIWidgets::FindObject(root, PATH_LIGHT);
    GoContent = UIWidgets::FindObject(root, PATH_CONTENT);
    CloseBtn = UIWidgets::Find<Engine::Button>(root, PATH_CLOSE);
    NameLabel = UIWidgets::Find<Engine::Text>(root, PATH_NAME);
    DescLabel = UIWidgets::Find<Engine::Text>(root, PATH_DESC);
    RttCamera = UIWidgets::Find<Engine::Camera>(root, PATH_CAMERA);
    ModelView = UIWidgets::Find<Engine::Image>(root, PATH_VIEW);
}

} // namespace Game
