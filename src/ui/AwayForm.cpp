#include "ui/AwayForm.h"

#include "game/NumberUtils.h"
#include "game/language/Texts.h"

namespace Game {

AwayForm::AwayForm(const AwayForm& other) : Engine::ComponentT<AwayForm, UIAwayForm>(other) {}

std::string AwayForm::FormatDuration(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(1, seconds / 60);
    const int64_t hours = minutes / 60;
    if (hours == 0) {
        return Texts::Format("Away.Minutes", "{0} min", minutes);
    }
    if (minutes % 60 == 0) {
        return Texts::Format("Away.Hours", "{0} h", hours);
    }
    return Texts::Format("Away.HoursMinutes", "{0} h {1} min", hours, minutes % 60);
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
        label->SetText(Texts::Get("Away.Title", "While you were away"));
    }
    if (Engine::Text* label = InfoLabel.Get()) {
        const std::string away = FormatDuration(info.Seconds);
        label->SetText(Texts::Format("Away.Info", "In {0} your storages and generators gathered", away));
    }
    if (Engine::Text* label = SandLabel.Get()) {
        const std::string sand = NumberUtils::FormatKmb(info.Sand);
        label->SetText(Texts::Format("Away.Sand", "+{0} sand", sand));
    }
    if (Engine::Text* label = OkLabel.Get()) {
        label->SetText(Texts::Get("Away.Ok", "Great!"));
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
