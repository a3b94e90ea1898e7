/*
 * Fills the start form's widget references once, at initialisation, by looking up the header's
 * paths from the form's own transform.
 */
#include "ui/UIStartForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WidgetPath.h"

namespace Game {

void UIStartForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    // The paths must match the object names in the template, so a renamed object needs its path
    // changed too.
    GoTopGroup = FindWidgetObject(root, PATH_TOP_GROUP);
    ImgExpProgressBar = FindWidget<Engine::Image>(root, PATH_EXP_BAR);
    GoldLabel = FindWidget<Engine::Text>(root, PATH_GOLD);
    SandLabel = FindWidget<Engine::Text>(root, PATH_SAND);
    LevelLabel = FindWidget<Engine::Text>(root, PATH_LEVEL);
    ExpLabel = FindWidget<Engine::Text>(root, PATH_EXP);
    WorldLabel = FindWidget<Engine::Text>(root, PATH_WORLD);
}

} // namespace Game
