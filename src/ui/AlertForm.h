#pragma once

#include "game/AlertInfo.h"
#include "ui/UIAlertForm.h"

#include <functional>

namespace Game {

// A yes/no question with three buttons (yes, no, close) that calls back the asker.
class AlertForm : public Engine::ComponentT<AlertForm, UIAlertForm> {
public:
    // What one opening asks and what each answer runs.
    using AlertInfo = ::Game::AlertInfo;

    AlertForm() = default;
    // A copy starts without an open question.
    AlertForm(const AlertForm& other);

    // Binds the three buttons, once for the life of the form object.
    void OnInit(const void* userData) override;
    // Shows the captions and the question of the AlertInfo given as user data.
    void OnOpen(const void* userData) override;

    // The answers: each runs its action, if any, then fades the form out. Only the first
    // answer of an opening counts; taps during the fade-out do nothing.
    void YesHandle();
    void NoHandle();
    void CloseHandle();

    // The question of the current opening, or null.
    const AlertInfo* GetAlertInfo() const { return alertInfo; }

private:
    void Answer(const std::function<void()> AlertInfo::*action);

    const AlertInfo* alertInfo = nullptr; // owned by the opener
    bool answered = false;                // an answer of this opening has run
};

} // namespace Game
