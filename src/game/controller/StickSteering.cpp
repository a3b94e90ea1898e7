#include "game/controller/StickSteering.h"

#include "game/characters/Player.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/Event.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/utils/FloatExtension.h"

namespace Quarn {

StickSteering::~StickSteering() {
    Stop();
}

void StickSteering::Listen(Kernel::EventDispatcher* value) {
    events = value;
    if (!events) {
        return;
    }
    events->AddListener(QuarnEvent::JOYSTICK_START,
                        Kernel::EventCallback::Bind(this, &StickSteering::OnStart));
    events->AddListener(QuarnEvent::JOYSTICK_MOVE, Kernel::EventCallback::Bind(this, &StickSteering::OnMove));
    events->AddListener(QuarnEvent::JOYSTICK_END, Kernel::EventCallback::Bind(this, &StickSteering::OnEnd));
}

void StickSteering::Stop() {
    if (!events) {
        return;
    }
    events->RemoveListener(QuarnEvent::JOYSTICK_START,
                           Kernel::EventCallback::Bind(this, &StickSteering::OnStart));
    events->RemoveListener(QuarnEvent::JOYSTICK_MOVE,
                           Kernel::EventCallback::Bind(this, &StickSteering::OnMove));
    events->RemoveListener(QuarnEvent::JOYSTICK_END,
                           Kernel::EventCallback::Bind(this, &StickSteering::OnEnd));
    events = nullptr;
}

void StickSteering::OnStart(Kernel::Event* /*e*/) {
    if (Player* p = game.GetPlayer()) {
        p->Run();
    }
}

void StickSteering::OnMove(Kernel::Event* e) {
    Player* p = game.GetPlayer();
    const Engine::Vector3* v = e ? std::any_cast<Engine::Vector3>(&e->Data()) : nullptr;
    if (!p || !v) {
        return;
    }
    if (Kernel::FloatExtension::IsZero(v->x) && Kernel::FloatExtension::IsZero(v->y) &&
        Kernel::FloatExtension::IsZero(v->z)) {
        return;
    }
    // The stick's up axis is the world's forward.
    p->Turn({v->x, 0.0f, v->y});
    FirstHints::Done(game.Context(), FirstHints::DRAG);
}

void StickSteering::OnEnd(Kernel::Event* /*e*/) {
    if (Player* p = game.GetPlayer()) {
        p->Idle();
    }
}

} // namespace Quarn
