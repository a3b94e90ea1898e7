#include "ui/UIAlertForm.h"

#include "ui/UIWidgets.h"

namespace Game {

void UIAlertForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    CloseBtn = UIWidgets::Find<Engine::Button>(root, PATH_CLOSE);
    NoBtn = UIWidgets::Find<Engine::Button>(root, PATH_NO);
    NoLabel = UIWidgets::Find<Engine::Text>(root, PATH_NO_LABEL);
    YesBtn = UIWidgets::Find<Engine::Button>(root, PATH_YES);
    YesLabel = UIWidgets::Find<Engine::Text>(root, PATH_YES_LABEL);
    InfoLabel = UIWidgets::Find<Engine::Text>(root, PATH_INFO);
}

} // namespace Game
