#include "ui/HintForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "ui/WidgetPath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

namespace {

using Quarn::FirstHints;

// The dictionary key of each hint's text.
const char* TextKey(int32_t hint) {
    switch (hint) {
    case FirstHints::DRAG:
        return "Hint.Drag";
    case FirstHints::DIG:
        return "Hint.Dig";
    case FirstHints::BUY:
        return "Hint.Buy";
    case FirstHints::CHEST:
        return "Hint.Chest";
    case FirstHints::TRADE:
        return "Hint.Trade";
    default:
        return nullptr;
    }
}

std::string Say(const char* key) {
    const Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
    return key && localization ? localization->GetString(key) : std::string();
}

Engine::Ref<Engine::RectTransform> RectAt(Engine::Transform* root, const char* path) {
    Engine::Transform* found = root ? root->Find(path) : nullptr;
    return Engine::Ref<Engine::RectTransform>(found ? dynamic_cast<Engine::RectTransform*>(found) : nullptr);
}

} // namespace

void HintForm::OnInit(const void* userData) {
    maskAlpha = -1;
    GuiForm::OnInit(userData);
    drag = FindWidgetObject(GetTransform(), PATH_DRAG);
    marker = FindWidgetObject(GetTransform(), PATH_MARKER);
    screen = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(GetTransform()));
    hand = RectAt(GetTransform(), PATH_HAND);
    markerRect = RectAt(GetTransform(), PATH_MARKER);
    arrow = RectAt(GetTransform(), PATH_ARROW);
    card = RectAt(GetTransform(), PATH_MARKER_CARD);
    markerLabel = FindWidget<Engine::Text>(GetTransform(), PATH_MARKER_LABEL);
    if (auto label = FindWidget<Engine::Text>(GetTransform(), PATH_DRAG_LABEL)) {
        label->SetText(Say(TextKey(FirstHints::DRAG)));
    }
}

void HintForm::OnOpen(const void* userData) {
    GuiForm::OnOpen(userData);
    placement = Placement{};
    Show(FirstHints::NONE);
}

void HintForm::Update() {
    GuiForm::Update();
    const Quarn::GameBaseController* controller = Controller();
    Engine::Vector3 anchor{0, 0, 0};
    const int32_t hint = controller ? FirstHints::Pick(*controller, anchor) : FirstHints::NONE;
    if (hint != placement.hint) {
        Show(hint);
    }
    clock += Engine::Time::GetUnscaledDeltaTime();
    if (hint == FirstHints::DRAG) {
        if (Engine::RectTransform* h = hand.Get()) {
            h->SetAnchoredPosition({HAND_SWING * std::sin(clock * Engine::Math::TWO_PI / HAND_PERIOD), 0.0f});
        }
    } else if (hint != FirstHints::NONE) {
        Place(anchor);
    }
}

void HintForm::Show(int32_t hint) {
    placement.hint = hint;
    if (Engine::GameObject* d = drag.Get()) {
        d->SetActive(hint == FirstHints::DRAG);
    }
    const bool marked = hint != FirstHints::NONE && hint != FirstHints::DRAG;
    if (Engine::GameObject* m = marker.Get()) {
        m->SetActive(marked);
    }
    if (Engine::Text* label = markerLabel.Get(); label && marked) {
        label->SetText(Say(TextKey(hint)));
    }
}

void HintForm::Place(const Engine::Vector3& anchor) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    Engine::RectTransform* rect = markerRect.Get();
    const Engine::RectTransform* whole = screen.Get();
    if (!camera || !rect || !whole) {
        return;
    }
    Engine::Vector3 v = camera->WorldToViewportPoint(anchor);
    const Engine::RectTransform* cardRect = card.Get();
    if (v.z < 0) {
        // Behind the camera: the point lies the other way round.
        v = {1.0f - v.x, 1.0f - v.y, -v.z};
    }
    const Engine::Vector2 size = whole->GetSize();
    // The card floats above its point, in viewport shares.
    const Engine::Vector2 wanted{v.x, v.y + (size.y > 0 ? LIFT / size.y : 0.0f)};
    // The whole card and its arrow stay on screen.
    const Engine::Vector2 half = cardRect ? cardRect->GetSizeDelta() * 0.5f : Engine::Vector2{0, 0};
    const float loX = size.x > 0 ? std::max(EDGE_X, (half.x + ARROW_ROOM) / size.x) : EDGE_X;
    const float loY = size.y > 0 ? std::max(EDGE_BOTTOM, (half.y + ARROW_ROOM) / size.y) : EDGE_BOTTOM;
    const float hiY =
        size.y > 0 ? 1.0f - std::max(EDGE_TOP, (half.y + ARROW_ROOM) / size.y) : 1.0f - EDGE_TOP;
    const Engine::Vector2 held{std::clamp(wanted.x, std::min(loX, 0.5f), std::max(1.0f - loX, 0.5f)),
                               std::clamp(wanted.y, loY, hiY)};
    // On screen the card may slide sideways to stay whole, its arrow still pointing down at the
    // point; off screen it is held at the edge, its arrow toward the point.
    placement.inside = v.x >= 0 && v.x <= 1 && v.y >= EDGE_BOTTOM && v.y <= 1.0f - EDGE_TOP;
    placement.viewport = held;
    Engine::Vector2 way{0, -1};
    Engine::Vector2 arrowAt{(v.x - held.x) * size.x, -(half.y + ARROW_OUT)};
    if (!placement.inside) {
        const Engine::Vector2 d{(v.x - held.x) * size.x, (v.y - held.y) * size.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len > 1e-3f) {
            way = d / len;
        }
        arrowAt = {way.x * (half.x + ARROW_OUT), way.y * (half.y + ARROW_OUT)};
    }
    placement.arrow = way;
    rect->SetAnchors(held, held);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    if (Engine::RectTransform* a = arrow.Get()) {
        a->SetAnchoredPosition(arrowAt);
        // The arrow's picture points up.
        a->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(way.y, way.x) * 57.29578f - 90.0f});
    }
}

} // namespace Game
