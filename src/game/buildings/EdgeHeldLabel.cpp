#include "game/buildings/EdgeHeldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/assets/ComponentRegistry.h"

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
    const Engine::Vector3 scale = t->GetLossyScale();
    const Engine::Vector3 across = t->GetRight() * ((HalfWidth + ARROW_ROOM) * scale.x);
    const Engine::Vector3 upward = t->GetUp() * ((HalfHeight + ARROW_ROOM) * scale.y);
    const Engine::Vector3 r = camera->WorldToViewportPoint(anchor + across);
    const Engine::Vector3 u = camera->WorldToViewportPoint(anchor + upward);
    const Engine::Vector2 half{std::abs(r.x - v.x) + std::abs(u.x - v.x),
                               std::abs(r.y - v.y) + std::abs(u.y - v.y)};
    Engine::EdgeMargins margins;
    margins.lo = {EDGE_X + half.x, EDGE_BOTTOM + half.y};
    margins.hi = {1.0f - EDGE_X - half.x, 1.0f - EDGE_TOP - half.y};
    margins.seenHi = {1.0f, 1.0f - EDGE_TOP};
    const Engine::Vector2 pixels{static_cast<float>(camera->GetPixelWidth()),
                                 static_cast<float>(camera->GetPixelHeight())};
    hold = Engine::HoldAtEdge(v, {0.0f, 0.0f}, margins, pixels);
    held = v.z > 0 && (std::abs(hold.held.x - v.x) > 1e-4f || std::abs(hold.held.y - v.y) > 1e-4f);
    if (held) {
        t->SetPosition(camera->ViewportToWorldPoint({hold.held.x, hold.held.y, v.z}));
    } else if (local != home) {
        t->SetLocalPosition(home);
    }
    placed = t->GetLocalPosition();
    ShowArrow(!hold.inside);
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
