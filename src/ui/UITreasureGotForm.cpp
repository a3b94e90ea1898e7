/*
 * Resolves the treasure form's widgets into its reference fields when the form initialises, after
 * the base class has done its own set-up.
 */
#include "ui/UITreasureGotForm.h"

#include "ui/WidgetPath.h"

namespace Game {

void UITreasureGotForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    GoLight = FindWidgetObject(root, PATH_LIGHT);
    GoContent = FindWidgetObject(root, PATH_CONTENT);
    CloseBtn = FindWidget<Engine::Button>(root, PATH_CLOSE);
    NameLabel = FindWidget<Engine::Text>(root, PATH_NAME);
    DescLabel = FindWidget<Engine::Text>(root, PATH_DESC);
    // The camera is a child of GoContent, so moving that object moves the camera too.
    RttCamera = FindWidget<Engine::Camera>(root, PATH_CAMERA);
    ModelView = FindWidget<Engine::Image>(root, PATH_VIEW);
}

} // namespace Game
