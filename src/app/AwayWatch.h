#pragma once

#include "engine/core/Component.h"
#include "game/GameContextUser.h"
#include "game/buildings/AwayEarnings.h"
#include "ui/AwayForm.h"

namespace Game {

// Runs the earnings while away: when the world first runs and each time the game comes back
// from the background it credits the time away and shows the "while you were away" form, which
// holds the game until it is closed; while the game runs and when it goes away it stamps the
// leave time. Lives on the frame-loop host's object for the whole run; does nothing until it is
// handed a context with a controller.
class AwayWatch : public Engine::ComponentT<AwayWatch>, public Quarn::GameContextUser {
public:
    // Shorter times away are credited without a form.
    static constexpr int64_t MIN_SECONDS_FOR_FORM = 60;

    // The clock the earnings read (tests set their own).
    void SetClock(Quarn::AwayEarnings::Clock clock) { earnings = Quarn::AwayEarnings(std::move(clock)); }

    // The first running frame collects; later frames stamp the leave time now and then.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Credits the time away and opens the form when there is something to show; returns what
    // was credited.
    Quarn::AwayReport CollectNow();
    // The form's current opening, or null once it has closed.
    const AwayForm::AwayInfo* GetOpenInfo() const { return formOpen ? &info : nullptr; }

private:
    void OnFormClosed();

    Quarn::AwayEarnings earnings;
    AwayForm::AwayInfo info; // what the open form shows; kept here while it is open
    bool started = false;    // the first collection has run
    bool formOpen = false;   // the form is up and the game held
};

} // namespace Game
