#include "game/drops/HudText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quarn {

void HudText::Start() {
    FindLabel();
    if (label) {
        label->SetText(showString);
    }
}

void HudText::FindLabel() {
    if (label) {
        return;
    }
    Engine::GameObject* self = GetGameObject();
    for (size_t i = 0; self && i < self->GetChildCount(); ++i) {
        if (auto* text = self->GetChild(i)->GetComponentInChildren<Engine::Text>(true)) {
            label = text;
            return;
        }
    }
}

void HudText::Show(const std::string& value, Engine::GameObject* target) {
    GetGameObject()->SetActive(true);
    follow = target;
    FindLabel();
    if (label) {
        label->SetText(value);
        label->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    showString = value;
    shownTime = 0;
}

void HudText::LateUpdate() {
    shownTime += Engine::Time::GetDeltaTime();
    if (shownTime >= HOLD_TIME) {
        GetGameObject()->SetActive(false);
        return;
    }
    Engine::GameObject* target = follow.Get();
    Engine::Camera* camera = Engine::Camera::GetMain();
    auto* rect = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (!target || !camera || !rect) {
        return;
    }
    Engine::Vector3 v = camera->WorldToViewportPoint(target->GetTransform()->GetPosition() + Offset);
    rect->SetAnchors({v.x, v.y}, {v.x, v.y});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The label rises 50 units over the first 0.3 s of the pop-up.
    if (label) {
        float rise = 50.0f * std::min(shownTime / 0.3f, 1.0f);
        label->GetTransform()->SetLocalPosition({0.0f, rise, 0.0f});
    }
}

} // namespace Quarn
