#include "game/buildings/ScreenCard.h"

#include "engine/core/Time.h"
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
    const int64_t frame = Engine::Time::GetFrameCount();
    if (frame != boxFrame || &camera != boxCamera) {
        boxFrame = frame;
        boxCamera = &camera;
        boxSeen = Place(camera, box);
    }
    out = box;
    return boxSeen;
}

bool ScreenCard::Place(const Engine::Camera& camera, ScreenBox& out) const {
    const Engine::Transform* t = GetTransform();
    if (!t) {
        return false;
    }
    const Engine::Vector3 at = t->GetPosition();
    const Engine::Vector3 v = camera.WorldToViewportPoint(at);
    if (v.z <= 0) {
        return false;
    }
    const Engine::Vector2 half = ScreenCards::AxesOnScreen(camera, *t, at, v, HalfWidth, HalfHeight).Half();
    out = {{v.x - half.x, v.y - half.y}, {v.x + half.x, v.y + half.y}};
    return true;
}

} // namespace Quarn
