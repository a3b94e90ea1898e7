#include "game/buildings/ScreenCard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void ScreenCard::Register(Framework::ComponentRegistry& registry) {
    registry.Register<ScreenCard>("ScreenCard")
        .Field("HalfWidth", &ScreenCard::HalfWidth)
        .Field("HalfHeight", &ScreenCard::HalfHeight);
}

void ScreenCard::LateUpdate() {
    listed.Join(this);
}

void ScreenCard::OnDisable() {
    listed.Leave(this);
}

bool ScreenCard::Box(const Engine::Camera& camera, ScreenBox& out) const {
    const Engine::Transform* t = GetTransform();
    if (!t) {
        return false;
    }
    const Engine::Vector3 at = t->GetPosition();
    const Engine::Vector3 v = camera.WorldToViewportPoint(at);
    if (v.z <= 0) {
        return false;
    }
    const Engine::Vector2 half = ScreenCards::HalfOnScreen(camera, *t, at, HalfWidth, HalfHeight);
    out = {{v.x - half.x, v.y - half.y}, {v.x + half.x, v.y + half.y}};
    return true;
}

} // namespace Quarn
