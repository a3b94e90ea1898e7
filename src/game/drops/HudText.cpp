/*
 * Runs a floating text in two stages. Show stores the text and target and clears tweenStart; the
 * next LateUpdate places the rectangle over the target and then starts the pop-up once. The
 * finished sequence deactivates the object, and another Show wakes it and begins again.
 */
#include "game/drops/HudText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kernel/utils/TransformExtension.h"

namespace Quarn {

// Only the offset and the text are taken over. The label, target and sequence belong to the source
// object, so the copy finds its own label later.
HudText::HudText(const HudText& other)
    : Engine::ComponentT<HudText>(other), Offset(other.Offset), showString(other.showString) {}

void HudText::Start() {
    FindLabel();
    if (label) {
        label->SetText(showString);
    }
    cacheTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    Kernel::TransformExtension::Reset(GetTransform());
}

void HudText::FindLabel() {
    if (label) {
        return;
    }
    Engine::GameObject* self = GetGameObject();
    // Searches from the children down, so a text element on this object itself is not taken.
    for (size_t i = 0; self && i < self->GetChildCount(); ++i) {
        if (auto* text = self->GetChild(i)->GetComponentInChildren<Engine::Text>(true)) {
            label = text;
            return;
        }
    }
}

void HudText::StopSequence() {
    if (tweenSequence) {
        tweenSequence->Kill();
        tweenSequence.reset();
    }
}

void HudText::Show(const std::string& value, Engine::GameObject* target) {
    GetGameObject()->SetActive(true);
    follow = target;
    FindLabel();
    if (Engine::Text* text = label.Get()) {
        text->SetText(value);
        // The rise is added to the current height, so that must go back to zero: a pop-up cut off
        // at 20 would otherwise end at 70 next time.
        text->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        Engine::Tweens::Kill(text->GetTransform());
        Engine::Tweens::Kill(text);
    }
    StopSequence();
    showString = value;
    // Leaving the start to LateUpdate means several calls before it give one pop-up, with the last
    // text.
    tweenStart = false;
}

void HudText::Hide() {
    StopSequence();
    follow = nullptr;
    GetGameObject()->SetActive(false);
}

void HudText::LateUpdate() {
    Engine::GameObject* target = follow.Get();
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!cacheTransform) {
        cacheTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    }
    if (target && camera && cacheTransform) {
        // The viewport point serves as both anchors, so 0.5, 0.5 is the middle of the parent at
        // any screen size.
        const Engine::Vector3 v =
            camera->WorldToViewportPoint(target->GetTransform()->GetPosition() + Offset);
        cacheTransform->SetAnchors({v.x, v.y}, {v.x, v.y});
        cacheTransform->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (!tweenStart) {
        tweenStart = true;
        StartPopUp();
    }
}

void HudText::StartPopUp() {
    Engine::Text* text = label.Get();
    if (!text) {
        // Nothing to animate: keep the timing, so the text still goes away.
        Engine::Ref<Engine::GameObject> self(GetGameObject());
        tweenSequence = Engine::Tweens::NewSequence();
        tweenSequence->AppendInterval(HOLD_TIME);
        // The callback holds a Ref and looks the object up again, since it may be gone by then.
        tweenSequence->AppendCallback([self] {
            if (Engine::GameObject* go = self.Get()) {
                go->SetActive(false);
            }
        });
        return;
    }
    Engine::Transform* t = text->GetTransform();
    Engine::Vector4 color = text->GetColor();
    // An earlier run may have faded the label to 0.
    color.a = 1.0f;
    text->SetColor(color);
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    const float y = t->GetLocalPosition().y;
    Engine::Ref<Engine::GameObject> self(GetGameObject());
    tweenSequence = Engine::Tweens::NewSequence();
    // The rise, fade and growth run together from 0 to 0.3 seconds, the text rests until 2.0,
    // fades until 2.2 and is then deactivated.
    tweenSequence->Append(Engine::Tweens::LocalMoveY(t, y + RISE, POP_TIME));
    tweenSequence->Join(Engine::Tweens::Fade(text, 1.0f, POP_TIME));
    tweenSequence->Join(Engine::Tweens::Scale(t, 1.0f, POP_TIME)->SetEase(Engine::Ease::OutBounce));
    tweenSequence->AppendInterval(STAY_TIME);
    tweenSequence->Append(Engine::Tweens::Fade(text, 0.0f, FADE_TIME));
    tweenSequence->AppendCallback([self] {
        if (Engine::GameObject* go = self.Get()) {
            go->SetActive(false);
        }
    });
}

Engine::Text* HudText::GetLabel() const {
    return label.Get();
}

void HudText::OnDestroy() {
    StopSequence();
}

} // namespace Quarn
