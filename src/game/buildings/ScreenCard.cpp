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
    if (listed) {
        return;
    }
    if (Engine::Camera* camera = Engine::Camera::GetMain()) {
        listed = ScreenCards::Of(*camera);
        listed->Add(this);
    }
}

void ScreenCard::OnDisable() {
    if (ScreenCards* list = listed.Get()) {
        list->Remove(this);
    }
    listed = nullptr;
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
