/*
 * Looks up the alert form's buttons and labels by path once the base form has initialised, and
 * stores them in public references for other code to use.
 */
#include "ui/UIAlertForm.h"

#include "ui/WidgetPath.h"

namespace Game {

void UIAlertForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    CloseBtn = FindWidget<Engine::Button>(root, PATH_CLOSE);
    NoBtn = FindWidget<Engine::Button>(root, PATH_NO);
    NoLabel = FindWidget<Engine::Text>(root, PATH_NO_LABEL);
    YesBtn = FindWidget<Engine::Button>(root, PATH_YES);
    YesLabel = FindWidget<Engine::Text>(root, PATH_YES_LABEL);
    InfoLabel = FindWidget<Engine::Text>(root, PATH_INFO);
}

} // namespace Game
