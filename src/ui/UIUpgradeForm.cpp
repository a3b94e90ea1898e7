/*
 * Looks up the upgrade form's close button, top group and gold label at initialisation, so a
 * derived form can use them after calling this OnInit.
 */
#include "ui/UIUpgradeForm.h"

#include "engine/core/Transform.h"
#include "ui/WidgetPath.h"

namespace Game {

void UIUpgradeForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    CloseBtn = FindWidget<Engine::Button>(root, PATH_CLOSE);
    GoTopGroup = FindWidgetObject(root, PATH_TOP_GROUP);
    GoldLabel = FindWidget<Engine::Text>(root, PATH_GOLD);
}

} // namespace Game
