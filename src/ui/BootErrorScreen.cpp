#include "ui/BootErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/language/Texts.h"

namespace Game {

namespace {

constexpr const char* OBJECT_NAME = "BootErrorScreen";
// Above every UI group, the loading mask included.
constexpr int SORTING_ORDER = 1000000;

Engine::Ref<Engine::Text> s_Label;

// Anchors at 0 and 1 with zero offsets make the rectangle match its parent. The cast relies on the
// object having been made with CreateWith<RectTransform>.
Engine::RectTransform* Stretch(Engine::GameObject* object) {
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

Engine::Text* Build() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(OBJECT_NAME);
    Engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    canvas->overrideSorting = true;
    auto* background = root->AddComponent<Engine::Image>();
    background->SetColor({0.08f, 0.07f, 0.1f, 1.0f});
    Stretch(root);

    Engine::GameObject* title =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Title", root->GetTransform());
    auto* titleRect = static_cast<Engine::RectTransform*>(title->GetTransform());
    titleRect->SetAnchors({0.08f, 0.6f}, {0.92f, 0.7f});
    titleRect->SetOffsetMin({0, 0});
    titleRect->SetOffsetMax({0, 0});
    auto* titleText = title->AddComponent<Engine::Text>();
    titleText->SetText(Texts::Get("Boot.Error", "Quarn could not start"));
    titleText->fontSize = 64;
    titleText->alignment = Engine::TextAnchor::MiddleCenter;
    titleText->SetColor({1.0f, 0.78f, 0.3f, 1.0f});

    Engine::GameObject* body =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Message", root->GetTransform());
    auto* bodyRect = static_cast<Engine::RectTransform*>(body->GetTransform());
    bodyRect->SetAnchors({0.08f, 0.25f}, {0.92f, 0.58f});
    bodyRect->SetOffsetMin({0, 0});
    bodyRect->SetOffsetMax({0, 0});
    auto* text = body->AddComponent<Engine::Text>();
    text->fontSize = 40;
    text->alignment = Engine::TextAnchor::UpperCenter;
    text->SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    return text;
}

} // namespace

void BootErrorScreen::Show(const std::string& message) {
    Engine::Text* label = s_Label.Get();
    if (!label) {
        label = Build();
        s_Label = label;
    }
    label->SetText(message);
}

std::string BootErrorScreen::GetMessage() {
    const Engine::Text* label = s_Label.Get();
    return label ? label->GetText() : std::string();
}

} // namespace Game
