#include "game/buildings/EdgeHeldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/assets/ComponentRegistry.h"
#include "game/buildings/ScreenCard.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

void EdgeHeldLabel::Register(Framework::ComponentRegistry& registry) {
    registry.Register<EdgeHeldLabel>("EdgeHeldLabel")
        .Field("Arrow", &EdgeHeldLabel::Arrow)
        .Field("HalfWidth", &EdgeHeldLabel::HalfWidth)
        .Field("HalfHeight", &EdgeHeldLabel::HalfHeight);
}

void EdgeHeldLabel::LateUpdate() {
    Engine::Camera* camera = Engine::Camera::GetMain();
    Engine::Transform* t = GetTransform();
    if (!camera || !t) {
        return;
    }
    const Engine::Vector3 local = t->GetLocalPosition();
    if (!homeKnown || local != placed) {
        // Its owner put it somewhere new: that is its place from now on.
        home = local;
        homeKnown = true;
    }
    const Engine::Transform* parent = t->GetParent();
    const Engine::Vector3 anchor = parent ? parent->TransformPoint(home) : home;
    const Engine::Vector3 v = camera->WorldToViewportPoint(anchor);
    // The card's half size on screen (with room for the arrow), in viewport shares.
    const ScreenCards::Axes axes =
        ScreenCards::AxesOnScreen(*camera, *t, anchor, v, HalfWidth + ARROW_ROOM, HalfHeight + ARROW_ROOM);
    const Engine::Vector2 half = axes.Half();
    // Below the top bar however far down it reaches on this screen.
    const ScreenCards* others = listed.Join(this);
    const float top = std::max(EDGE_TOP, others ? others->TopBarReach() : 0.0f);
    Engine::EdgeMargins margins;
    margins.lo = {EDGE_X + half.x, EDGE_BOTTOM + half.y};
    margins.hi = {1.0f - EDGE_X - half.x, 1.0f - top - half.y};
    margins.seenHi = {1.0f, 1.0f - top};
    const Engine::Vector2 pixels{static_cast<float>(camera->GetPixelWidth()),
                                 static_cast<float>(camera->GetPixelHeight())};
    hold = Engine::HoldAtEdge(v, {0.0f, 0.0f}, margins, pixels);
    if (others && !hold.inside && v.z > 0) {
        KeepClear(*others, *camera, margins, half, v, pixels);
    }
    const Engine::Vector2 face =
        axes.Half(HalfWidth / (HalfWidth + ARROW_ROOM), HalfHeight / (HalfHeight + ARROW_ROOM));
    box = {hold.held - face, hold.held + face};
    held = v.z > 0 && (std::abs(hold.held.x - v.x) > 1e-4f || std::abs(hold.held.y - v.y) > 1e-4f);
    if (held) {
        t->SetPosition(camera->ViewportToWorldPoint({hold.held.x, hold.held.y, v.z}));
    } else if (local != home) {
        t->SetLocalPosition(home);
    }
    placed = t->GetLocalPosition();
    ShowArrow(!hold.inside);
}

void EdgeHeldLabel::OnDisable() {
    listed.Leave(this);
}

void EdgeHeldLabel::KeepClear(const ScreenCards& others, const Engine::Camera& camera,
                              const Engine::EdgeMargins& margins, Engine::Vector2 half,
                              const Engine::Vector3& point, Engine::Vector2 pixels) {
    // Held at a side it slides up or down, at the top or the bottom sideways: to the free place
    // nearest to where the edge holds it, inside the margins, clear of what hangs below the top
    // bar as well.
    constexpr float ON_EDGE = 1e-4f;
    const bool atSide = hold.held.x <= margins.lo.x + ON_EDGE || hold.held.x >= margins.hi.x - ON_EDGE;
    const int axis = atSide ? 1 : 0, across = 1 - axis;
    const float from = hold.held[across] - half[across], to = hold.held[across] + half[across];
    ScreenSpans taken;
    taken.Add(others.BelowTopBar(), axis, from, to);
    for (const ScreenCard* card : others.Cards()) {
        if (ScreenBox b; card->Box(camera, b)) {
            taken.Add(b, axis, from, to);
        }
    }
    for (const EdgeHeldLabel* label : others.Labels()) {
        if (label != this && label->hold.inside && label->homeKnown) {
            taken.Add(label->box, axis, from, to);
        }
    }
    float at = hold.held[axis];
    if (!taken.NearestFree(hold.held[axis], half[axis], CLEARANCE, std::min(margins.lo[axis], 0.5f),
                           std::max(margins.hi[axis], 0.5f), at) ||
        at == hold.held[axis]) {
        return; // clear already, or no room on this edge: it stays where the edge holds it
    }
    hold.held[axis] = at;
    // The arrow turns toward the place from where the card went.
    const Engine::Vector2 d{(point.x - hold.held.x) * pixels.x, (point.y - hold.held.y) * pixels.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1e-3f) {
        hold.way = d / length;
    }
}

void EdgeHeldLabel::ShowArrow(bool shown) {
    Engine::GameObject* arrow = Arrow.Get();
    if (!arrow) {
        return;
    }
    if (arrow->IsActiveSelf() != shown) {
        arrow->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    // On the card's face, beside the edge toward the place; the arrow's model points up.
    Engine::Transform* a = arrow->GetTransform();
    a->SetLocalPosition(
        {hold.way.x * (HalfWidth + ARROW_OUT), hold.way.y * (HalfHeight + ARROW_OUT), -0.06f});
    a->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(hold.way.y, hold.way.x) * Engine::Math::RAD2DEG - 90.0f});
}

} // namespace Quarn
