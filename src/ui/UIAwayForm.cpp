#include "ui/UIAwayForm.h"

#include "ui/WidgetPath.h"

namespace Game {

void UIAwayForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    Title = FindWidget<Engine::Text>(root, PATH_TITLE);
    InfoLabel = FindWidget<Engine::Text>(root, PATH_INFO);
    SandLabel = FindWidget<Engine::Text>(root, PATH_SAND);
    OkBtn = FindWidget<Engine::Button>(root, PATH_OK);
    OkLabel = FindWidget<Engine::Text>(root, PATH_OK_LABEL);
}

} // namespace Game
