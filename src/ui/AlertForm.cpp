#include "ui/AlertForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedLabel.h"

namespace Game {

// Only the base is copied; alertInfo and answered take their default values, null and false.
AlertForm::AlertForm(const AlertForm& other) : Engine::ComponentT<AlertForm, UIAlertForm>(other) {}

void AlertForm::OnInit(const void* userData) {
    UIAlertForm::OnInit(userData);
    if (Engine::Button* yes = YesBtn.Get()) {
        yes->onClick.AddListener([this] { YesHandle(); });
    }
    if (Engine::Button* no = NoBtn.Get()) {
        no->onClick.AddListener([this] { NoHandle(); });
    }
    if (Engine::Button* close = CloseBtn.Get()) {
        close->onClick.AddListener([this] { CloseHandle(); });
    }
}

void AlertForm::OnOpen(const void* userData) {
    UIAlertForm::OnOpen(userData);
    LocalizeLabel(GetTransform(), "Panel/Title", "Travel.Title");
    alertInfo = static_cast<const AlertInfo*>(userData);
    answered = false;
    const AlertInfo fallback;
    const AlertInfo& info = alertInfo ? *alertInfo : fallback;
    if (Engine::Text* label = YesLabel.Get()) {
        label->SetText(info.YesLabel);
    }
    if (Engine::Text* label = InfoLabel.Get()) {
        label->SetText(info.Content);
    }
    if (Engine::Text* label = NoLabel.Get()) {
        label->SetText(info.NoLabel);
    }
}

void AlertForm::YesHandle() {
    Answer(&AlertInfo::YesAction);
}

void AlertForm::NoHandle() {
    Answer(&AlertInfo::NoAction);
}

void AlertForm::CloseHandle() {
    Answer(&AlertInfo::CloseAction);
}

// `action` is a pointer to member that picks which callback to run. With no question or an empty
// callback, the form just closes.
void AlertForm::Answer(const std::function<void()> AlertInfo::*action) {
    // A second tap while the form fades out would run the asker's action again (and board a
    // boat twice): one answer per opening.
    if (answered) {
        return;
    }
    answered = true;
    const AlertInfo* info = alertInfo;
    // Cleared before the action runs, so GetAlertInfo already returns null inside the callback;
    // the local copy still reaches the opener's data.
    alertInfo = nullptr;
    if (info && info->*action) {
        (info->*action)();
    }
    Close();
}

} // namespace Game
