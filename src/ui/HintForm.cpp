#include "ui/HintForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EdgeHold.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/buildings/EdgeHeldLabel.h"
#include "game/buildings/ScreenCards.h"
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
    dragCard = RectAt(GetTransform(), PATH_DRAG_CARD);
    if (const Engine::RectTransform* c = dragCard.Get()) {
        dragCardHome = c->GetAnchoredPosition();
    }
    markerLabel = FindWidget<Engine::Text>(GetTransform(), PATH_MARKER_LABEL);
    if (auto label = FindWidget<Engine::Text>(GetTransform(), PATH_DRAG_LABEL)) {
        label->SetText(Say(TextKey(FirstHints::DRAG)));
    }
}

void HintForm::OnOpen(const void* userData) {
    GuiForm::OnOpen(userData);
    placement = Placement{};
    pickedFor = FirstHints::Inputs{};
    picked = FirstHints::NONE;
    Show(FirstHints::NONE);
}

void HintForm::Update() {
    GuiForm::Update();
    const Quarn::GameBaseController* controller = Controller();
    if (!controller) {
        picked = FirstHints::NONE;
        pickedFor = FirstHints::Inputs{};
    } else if (const FirstHints::Inputs now = FirstHints::InputsOf(*controller); !(now == pickedFor)) {
        // A dig, a purchase, sand or gold, an opened platform or chest, a new world: pick again.
        picked = FirstHints::Pick(*controller, pickedAnchor);
        pickedFor = now;
    }
    const int32_t hint = picked;
    const Engine::Vector3 anchor = pickedAnchor;
    if (hint != placement.hint) {
        Show(hint);
    }
    clock += Engine::Time::GetUnscaledDeltaTime();
    if (hint == FirstHints::DRAG) {
        if (Engine::RectTransform* h = hand.Get()) {
            h->SetAnchoredPosition({HAND_SWING * std::sin(clock * Engine::Math::TWO_PI / HAND_PERIOD), 0.0f});
        }
        PlaceDragCard();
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
    const Engine::Vector3 v = camera->WorldToViewportPoint(anchor);
    const Engine::RectTransform* cardRect = card.Get();
    const Engine::Vector2 size = whole->GetSize();
    // The whole card and its arrow stay on screen; the card floats above its point. On screen
    // it may slide sideways to stay whole, its arrow still pointing down at the point; off screen
    // it is held at the edge, its arrow toward the point.
    const Engine::Vector2 half = cardRect ? cardRect->GetSizeDelta() * 0.5f : Engine::Vector2{0, 0};
    Engine::EdgeMargins margins;
    const float loX = size.x > 0 ? std::max(EDGE_X, (half.x + ARROW_ROOM) / size.x) : EDGE_X;
    margins.lo = {loX, size.y > 0 ? std::max(EDGE_BOTTOM, (half.y + ARROW_ROOM) / size.y) : EDGE_BOTTOM};
    margins.hi = {1.0f - loX,
                  size.y > 0 ? 1.0f - std::max(EDGE_TOP, (half.y + ARROW_ROOM) / size.y) : 1.0f - EDGE_TOP};
    margins.seenLo = {0.0f, EDGE_BOTTOM};
    margins.seenHi = {1.0f, 1.0f - EDGE_TOP};
    const Engine::EdgeHold hold =
        Engine::HoldAtEdge(v, {0.0f, size.y > 0 ? LIFT / size.y : 0.0f}, margins, size);
    const Engine::Vector2 held = hold.held;
    const Engine::Vector2 way = hold.way;
    placement.inside = hold.inside;
    placement.viewport = held;
    Engine::Vector2 arrowAt{(v.x - held.x) * size.x, -(half.y + ARROW_OUT)};
    if (!placement.inside) {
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

void HintForm::PlaceDragCard() {
    Engine::RectTransform* c = dragCard.Get();
    const Engine::RectTransform* whole = screen.Get();
    const Engine::RectTransform* group =
        c ? dynamic_cast<const Engine::RectTransform*>(c->GetParent()) : nullptr;
    const Engine::Camera* camera = Engine::Camera::GetMain();
    const Quarn::ScreenCards* labels =
        camera ? camera->GetGameObject()->GetComponent<Quarn::ScreenCards>() : nullptr;
    const Engine::Vector2 size = whole ? whole->GetSize() : Engine::Vector2{0, 0};
    if (!c || !group || size.x <= 0 || size.y <= 0) {
        return;
    }
    // The card's place and half size in viewport shares (its group hangs at a fixed anchor).
    const Engine::Vector2 half = c->GetSizeDelta() * 0.5f / size;
    const Engine::Vector2 home = group->GetAnchorMin() + (group->GetAnchoredPosition() + dragCardHome) / size;
    Quarn::ScreenSpans sideways, upDown;
    if (labels) {
        for (const Quarn::EdgeHeldLabel* label : labels->Labels()) {
            sideways.Add(label->GetBox(), 0, home.y - half.y, home.y + half.y);
            upDown.Add(label->GetBox(), 1, home.x - half.x, home.x + half.x);
        }
    }
    // The least move, sideways or up and down, that keeps the card whole inside the margins.
    Engine::Vector2 at = home;
    float x = home.x, y = home.y;
    const bool canX = sideways.NearestFree(home.x, half.x, DRAG_CLEARANCE, DRAG_EDGE_X + half.x,
                                           1.0f - DRAG_EDGE_X - half.x, x);
    const bool canY =
        upDown.NearestFree(home.y, half.y, DRAG_CLEARANCE, EDGE_BOTTOM + half.y, 1.0f - EDGE_TOP - half.y, y);
    if (canX && (!canY || std::abs(x - home.x) * size.x <= std::abs(y - home.y) * size.y)) {
        at.x = x;
    } else if (canY) {
        at.y = y;
    }
    const Engine::Vector2 placed = dragCardHome + (at - home) * size;
    if (c->GetAnchoredPosition() != placed) {
        c->SetAnchoredPosition(placed);
    }
}

} // namespace Game
