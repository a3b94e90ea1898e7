#include "ui/WinForm.h"

#include "data/lookups/SoundId.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/NumberUtils.h"
#include "game/sound/SoundExtension.h"
#include "ui/WidgetPath.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Upgrade levels bought: every type starts at level 1.
int32_t UpgradesBought(const UserData& user) {
    int32_t bought = 0;
    for (const auto& [type, level] : user.UpgradeLevel.Entries()) {
        bought += std::max(0, level - 1);
    }
    return bought;
}

std::string Say(const Framework::LocalizationComponent* localization, const std::string& key) {
    return localization ? localization->GetString(key) : "<NoKey>" + key;
}

} // namespace

std::string WinForm::Story(const UserData& user, const Framework::LocalizationComponent* localization) {
    if (!localization) {
        return {};
    }
    const int32_t minutes = (user.PlaySeconds.Value() + 30) / 60;
    const std::string time =
        minutes >= 60 ? std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min"
                      : std::to_string(minutes) + " min";
    return localization->GetString("Win.Story", time, NumberUtils::FormatKmb(user.SandDug.Value()),
                                   NumberUtils::FormatKmb(user.GoldEarned.Value()), user.WorkersHired.Value(),
                                   user.ChestsFound.Value(), UpgradesBought(user));
}

void WinForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    if (auto close = FindWidget<Engine::Button>(GetTransform(), PATH_CLOSE)) {
        close->onClick.AddListener([this] { Close(); });
        CloseBtn = close;
    }
    title = FindWidget<Engine::Text>(GetTransform(), PATH_TITLE);
    closeLabel = FindWidget<Engine::Text>(GetTransform(), PATH_CLOSE_LABEL);
    story = FindWidget<Engine::Text>(GetTransform(), PATH_STORY);
    burst = FindWidgetObject(GetTransform(), PATH_BURST);
}

void WinForm::OnOpen(const void* userData) {
    GuiForm::OnOpen(userData);
    // Told at each opening: the settings that open it again are where the language changes.
    const Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
    if (Engine::Text* label = title.Get()) {
        label->SetText(Say(localization, "Win.Title"));
    }
    if (Engine::Text* label = closeLabel.Get()) {
        label->SetText(Say(localization, "Win.Close"));
    }
    if (Engine::Text* label = story.Get()) {
        label->SetText(Story(Context().User(), localization));
    }
    opened = 0;
    if (Engine::GameObject* light = burst.Get()) {
        light->GetTransform()->SetLocalScale({0.2f, 0.2f, 1.0f});
    }
    SoundExtension::PlaySound(SoundId::WIN);
}

void WinForm::Update() {
    GuiForm::Update();
    Engine::GameObject* light = burst.Get();
    if (!light) {
        return;
    }
    const float delta = Engine::Time::GetUnscaledDeltaTime();
    Engine::Transform* t = light->GetTransform();
    t->Rotate({0.0f, 0.0f, BURST_TURN_SPEED * delta});
    if (opened < BURST_GROW_TIME) {
        opened = std::min(BURST_GROW_TIME, opened + delta);
        // Out past full size and back, as a burst does.
        const float x = opened / BURST_GROW_TIME;
        const float scale = 0.2f + 0.8f * x + 0.35f * std::sin(x * 3.14159265f);
        t->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace Game
