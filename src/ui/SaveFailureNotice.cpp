#include "ui/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"

#include <string>

namespace Game {

namespace {

constexpr const char* NOTICE_NAME = "SaveFailureNotice";
// Above the game's forms, below the boot error screen.
constexpr int NOTICE_ORDER = 900000;

Engine::Ref<Engine::GameObject> s_Root;
Engine::Ref<Engine::GameObject> s_NoticeLabel;
float s_KeptAsideLeft = 0.0f; // seconds the kept-aside text still shows
bool s_KeptAsideTold = false;
const char* s_Shown = nullptr; // the text on the strip

// The dictionary's text for `key`, or `fallback` when it has none.
std::string Localized(const char* key, const char* fallback) {
    if (const Framework::LocalizationComponent* dictionary = Framework::GameEntry::Localization) {
        if (std::string text = dictionary->GetRawString(key); !text.empty()) {
            return text;
        }
    }
    return fallback;
}

Engine::GameObject* BuildNotice() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(NOTICE_NAME);
    Engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = NOTICE_ORDER;
    canvas->overrideSorting = true;
    auto* rootRect = static_cast<Engine::RectTransform*>(root->GetTransform());
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetOffsetMin({0, 0});
    rootRect->SetOffsetMax({0, 0});

    // A strip just under the top bar, clear of the counters and of the joystick.
    Engine::GameObject* strip =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Strip", root->GetTransform());
    auto* stripRect = static_cast<Engine::RectTransform*>(strip->GetTransform());
    stripRect->SetAnchors({0.06f, 0.785f}, {0.84f, 0.85f}); // two lines, left of the settings button
    stripRect->SetOffsetMin({0, 0});
    stripRect->SetOffsetMax({0, 0});
    auto* background = strip->AddComponent<Engine::Image>();
    background->SetColor({0.55f, 0.12f, 0.1f, 0.85f});
    background->raycastTarget = false; // a notice, not a button: taps go through to the game

    Engine::GameObject* label =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Text", strip->GetTransform());
    auto* labelRect = static_cast<Engine::RectTransform*>(label->GetTransform());
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetOffsetMin({0, 0});
    labelRect->SetOffsetMax({0, 0});
    s_NoticeLabel = label;
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 44;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->SetColor({1.0f, 0.95f, 0.9f, 1.0f});
    text->raycastTarget = false;
    return root;
}

} // namespace

void SaveFailureNotice::Follow(bool writesFailing, float delta) {
    if (s_KeptAsideLeft > 0.0f) {
        s_KeptAsideLeft -= delta;
    }
    // A failing write outlasts the one-off word about a kept copy, so it wins the strip.
    const char* wanted = writesFailing ? TEXT : s_KeptAsideLeft > 0.0f ? KEPT_ASIDE_TEXT : nullptr;
    Engine::GameObject* root = s_Root.Get();
    if (wanted == s_Shown && (root || !wanted)) {
        return;
    }
    if (!root) {
        if (!wanted) {
            return;
        }
        root = BuildNotice();
        s_Root = root;
    }
    s_Shown = wanted;
    root->SetActive(wanted != nullptr);
    if (Engine::GameObject* label = s_NoticeLabel.Get(); label && wanted) {
        label->GetComponent<Engine::Text>()->SetText(
            wanted == TEXT ? Localized(WRITE_KEY, TEXT) : Localized(KEPT_ASIDE_KEY, KEPT_ASIDE_TEXT));
    }
}

void SaveFailureNotice::TellKeptAside() {
    if (s_KeptAsideTold) {
        return;
    }
    s_KeptAsideTold = true;
    s_KeptAsideLeft = KEPT_ASIDE_SECONDS;
}

bool SaveFailureNotice::IsShown() {
    const Engine::GameObject* root = s_Root.Get();
    return root && root->IsActiveSelf();
}

bool SaveFailureNotice::WasKeptAsideTold() {
    return s_KeptAsideTold;
}

} // namespace Game
