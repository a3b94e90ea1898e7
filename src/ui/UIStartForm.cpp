#include "ui/UIStartForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

namespace {

template <class T> Engine::Ref<T> FindWidget(Engine::Transform* root, const char* path) {
    Engine::Transform* found = root->Find(path);
    return Engine::Ref<T>(found ? found->GetGameObject()->GetComponent<T>() : nullptr);
}

} // namespace

void UIStartForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    Engine::Transform* root = GetTransform();
    Engine::Transform* top = root->Find(PATH_TOP_GROUP);
    GoTopGroup = top ? top->GetGameObject() : nullptr;
    ImgExpProgressBar = FindWidget<Engine::Image>(root, PATH_EXP_BAR);
    GoldLabel = FindWidget<Engine::Text>(root, PATH_GOLD);
    SandLabel = FindWidget<Engine::Text>(root, PATH_SAND);
    LevelLabel = FindWidget<Engine::Text>(root, PATH_LEVEL);
    ExpLabel = FindWidget<Engine::Text>(root, PATH_EXP);
    WorldLabel = FindWidget<Engine::Text>(root, PATH_WORLD);
}

} // namespace Game
