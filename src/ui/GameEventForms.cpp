#include "ui/GameEventForms.h"

#include "framework/GameEntry.h"
#include "game/FormRequest.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/Event.h"
#include "kernel/events/IEventDispatcher.h"
#include "ui/Loading.h"
#include "ui/TreasureGotForm.h"
#include "ui/UIExtension.h"

#include <cstdint>

namespace Game {

void GameEventForms::Listen(Kernel::IEventDispatcher& dispatcher) {
    dispatcher.AddListener(Quarn::QuarnEvent::LOADING_SHOW, &GameEventForms::OnLoadingShow);
    dispatcher.AddListener(Quarn::QuarnEvent::LOADING_HIDE, &GameEventForms::OnLoadingHide);
    dispatcher.AddListener(Quarn::QuarnEvent::TREASURE_GOT, &GameEventForms::OnTreasureGot);
    dispatcher.AddListener(Quarn::QuarnEvent::OPEN_FORM, &GameEventForms::OnOpenForm);
    dispatcher.AddListener(Quarn::QuarnEvent::FINISH, &GameEventForms::OnFinish);
    dispatcher.AddListener(Quarn::QuarnEvent::JOYSTICK_SHOW, &GameEventForms::OnJoystickShow);
}

void GameEventForms::OnLoadingShow(Kernel::Event* /*e*/) {
    Loading::Show();
}

void GameEventForms::OnLoadingHide(Kernel::Event* /*e*/) {
    Loading::Hide();
}

void GameEventForms::OnTreasureGot(Kernel::Event* e) {
    const auto* itemId = std::any_cast<int32_t>(&e->Data());
    if (itemId && Framework::GameEntry::UI) {
        TreasureGotForm::Open(*Framework::GameEntry::UI, *itemId);
    }
}

void GameEventForms::OnOpenForm(Kernel::Event* e) {
    auto* const* request = std::any_cast<Quarn::FormRequest*>(&e->Data());
    if (!request || !*request || !Framework::GameEntry::UI) {
        return;
    }
    Quarn::FormRequest& ask = **request;
    ask.Opened = UIExtension::OpenUIForm(*Framework::GameEntry::UI, ask.Form, ask.UserData).has_value();
}

void GameEventForms::OnJoystickShow(Kernel::Event* /*e*/) {
    // A world is ready to play: the first-time hints watch over it (one form for every world).
    if (Framework::GameEntry::UI && !UIExtension::HasUIForm(*Framework::GameEntry::UI, UIFormId::Hints)) {
        UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::Hints, nullptr);
    }
}

void GameEventForms::OnFinish(Kernel::Event* /*e*/) {
    if (Framework::GameEntry::UI) {
        UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::WinForm, nullptr);
    }
}

} // namespace Game
