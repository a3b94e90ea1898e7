#include "app/AwayWatch.h"

#include "framework/GameEntry.h"
#include "game/UIFormId.h"
#include "game/controller/GameBaseController.h"
#include "ui/UIExtension.h"

namespace Game {

void AwayWatch::Update() {
    if (started) {
        earnings.Tick(Context());
        return;
    }
    Quarn::GameBaseController* controller = Controller();
    if (controller && controller->IsStarted() && Framework::GameEntry::UI) {
        started = true;
        CollectNow();
    }
}

void AwayWatch::OnApplicationPause(bool paused) {
    if (paused) {
        earnings.Leave(Context());
    } else if (started) {
        CollectNow();
    }
}

void AwayWatch::OnApplicationQuit() {
    earnings.Leave(Context());
}

Quarn::AwayReport AwayWatch::CollectNow() {
    Quarn::GameBaseController* controller = Controller();
    if (!controller) {
        return {};
    }
    const Quarn::AwayReport report = earnings.Collect(*controller);
    if (formOpen || report.sand <= 0 || report.seconds < MIN_SECONDS_FOR_FORM || !Framework::GameEntry::UI) {
        return report;
    }
    info = AwayForm::AwayInfo{};
    info.Seconds = report.seconds;
    info.Sand = report.sand;
    info.CloseAction = [this] { OnFormClosed(); };
    if (UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::Away, &info)) {
        formOpen = true;
        controller->Pause();
    }
    return report;
}

void AwayWatch::OnFormClosed() {
    formOpen = false;
    if (Quarn::GameBaseController* controller = Controller()) {
        controller->Resume();
    }
}

} // namespace Game
