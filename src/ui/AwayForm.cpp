#include "ui/AwayForm.h"

#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/NumberUtils.h"

namespace Game {

namespace {

// The localised text of `key`, or `fallback` when there is no dictionary (tools, tests).
template <class... A> std::string Text(const std::string& key, const std::string& fallback, A&&... args) {
    const Framework::LocalizationComponent* strings = Framework::GameEntry::Localization;
    if (!strings || !strings->HasRawString(key)) {
        return fallback;
    }
    return strings->GetString(key, std::forward<A>(args)...);
}

} // namespace

AwayForm::AwayForm(const AwayForm& other) : Engine::ComponentT<AwayForm, UIAwayForm>(other) {}

std::string AwayForm::FormatDuration(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(1, seconds / 60);
    const int64_t hours = minutes / 60;
    if (hours == 0) {
        return Text("Away.Minutes", std::to_string(minutes) + " min", minutes);
    }
    if (minutes % 60 == 0) {
        return Text("Away.Hours", std::to_string(hours) + " h", hours);
    }
    return Text("Away.HoursMinutes", std::to_string(hours) + " h " + std::to_string(minutes % 60) + " min",
                hours, minutes % 60);
}

void AwayForm::OnInit(const void* userData) {
    UIAwayForm::OnInit(userData);
    if (Engine::Button* ok = OkBtn.Get()) {
        ok->onClick.AddListener([this] { OkHandle(); });
    }
}

void AwayForm::OnOpen(const void* userData) {
    UIAwayForm::OnOpen(userData);
    awayInfo = static_cast<const AwayInfo*>(userData);
    answered = false;
    const AwayInfo fallback;
    const AwayInfo& info = awayInfo ? *awayInfo : fallback;
    if (Engine::Text* label = Title.Get()) {
        label->SetText(Text("Away.Title", "While you were away"));
    }
    if (Engine::Text* label = InfoLabel.Get()) {
        const std::string away = FormatDuration(info.Seconds);
        label->SetText(Text("Away.Info", "In " + away + " your storages and generators gathered", away));
    }
    if (Engine::Text* label = SandLabel.Get()) {
        const std::string sand = NumberUtils::FormatKmb(info.Sand);
        label->SetText(Text("Away.Sand", "+" + sand + " sand", sand));
    }
    if (Engine::Text* label = OkLabel.Get()) {
        label->SetText(Text("Away.Ok", "Great!"));
    }
}

void AwayForm::OkHandle() {
    if (answered) {
        return;
    }
    answered = true;
    const AwayInfo* info = awayInfo;
    awayInfo = nullptr;
    if (info && info->CloseAction) {
        info->CloseAction();
    }
    Close();
}

} // namespace Game
