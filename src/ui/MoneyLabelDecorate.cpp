#include "ui/MoneyLabelDecorate.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameServices.h"
#include "game/NumberUtils.h"
#include "kernel/events/Event.h"
#include "kernel/save/SaveVariableInt.h"
#include "kernel/timer/Timer.h"

#include <algorithm>

namespace Game {

namespace {

// Built anew for adding and for removing, so removal relies on two bindings of the same object and
// method being equal. ComboReset works the same way for the timer.
Kernel::EventCallback Listener(MoneyLabelDecorate* self) {
    return Kernel::EventCallback::Bind(self, &MoneyLabelDecorate::OnValueChange);
}

Kernel::Timer::Action ComboReset(MoneyLabelDecorate* self) {
    return Kernel::Timer::Action::Bind(self, &MoneyLabelDecorate::ClearCombo);
}

} // namespace

MoneyLabelDecorate::MoneyLabelDecorate(Engine::Text* label, Kernel::SaveVariableInt* variable)
    : label(label), variable(variable) {
    SetValue(false);
    if (variable) {
        variable->AddListener(Kernel::Event::CHANGE, Listener(this));
        m_Listening = true;
    }
    if (label) {
        NormalScale = label->GetTransform()->GetLocalScale();
    }
}

MoneyLabelDecorate::~MoneyLabelDecorate() {
    Destroy();
}

std::string MoneyLabelDecorate::Current() const {
    return NumberUtils::FormatKmb(variable ? variable->Value() : 0);
}

void MoneyLabelDecorate::OnValueChange(Kernel::Event* e) {
    (void)e;
    SetValue(true);
}

void MoneyLabelDecorate::SetValue(bool tween) {
    Engine::Text* text = label.Get();
    if (!text) {
        return;
    }
    if (prevString) {
        // The previous bump may have been cut short before it showed its amount.
        text->SetText(*prevString);
    }
    prevString = Current();
    if (!tween) {
        text->SetText(Current());
        return;
    }
    Engine::Transform* transform = text->GetTransform();
    Engine::Tweens::Kill(transform, false);
    transform->SetLocalScale(NormalScale);
    const float t = std::max(BUMP_TIME - BUMP_STEP * static_cast<float>(comboCount), BUMP_MIN);
    m_LastBumpTime = t;
    Engine::Ref<Engine::Text> ref = label;
    // Plain data only, so the callbacks fit in the tween's own room: the way back takes as long
    // as the bump, which is m_LastBumpTime until the next bump kills this one.
    Engine::Tweens::Scale(transform, TargetScale, t)->OnComplete([this, ref] {
        Engine::Text* top = ref.Get();
        if (!top) {
            return;
        }
        top->SetText(Current());
        Engine::Tweens::Scale(top->GetTransform(), NormalScale, m_LastBumpTime)->OnComplete([this, ref] {
            if (Engine::Text* end = ref.Get()) {
                end->SetText(Current());
            }
        });
    });
    ++comboCount;
    Kernel::Timer& timer = Quarn::GameServices::Timer();
    timer.Clear(ComboReset(this));
    timer.Once(COMBO_RESET, ComboReset(this));
}

// Once this has run, m_Listening is false, so the destructor's second call no longer touches the
// variable, which may be gone by then.
void MoneyLabelDecorate::Destroy() {
    if (m_Listening && variable) {
        variable->RemoveListener(Kernel::Event::CHANGE, Listener(this));
    }
    m_Listening = false;
    // ClearCombo resets the count but not m_LastBumpTime, so this holds after any bump, even when
    // the burst is already over.
    if (comboCount > 0 || m_LastBumpTime > 0) {
        // Bump callbacks and the burst reset point back at this decorator.
        if (Engine::Text* text = label.Get()) {
            Engine::Tweens::Kill(text->GetTransform(), false);
            text->GetTransform()->SetLocalScale(NormalScale);
        }
        if (Kernel::Timer* timer = Quarn::GameServices::FindTimer()) {
            timer->Clear(ComboReset(this));
        }
    }
}

} // namespace Game
