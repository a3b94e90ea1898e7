#pragma once

#include "engine/core/Component.h"
#include "game/buildings/ScreenCards.h"

#include <cstdint>

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// A card standing in the world (a trade post's board) that labels held at the screen's edge
// keep clear of. Its face is HalfWidth by HalfHeight of its own units around its position.
class ScreenCard : public Engine::ComponentT<ScreenCard> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    // Enters the main camera's list while enabled.
    void LateUpdate() override;
    void OnDisable() override;
    // Where the card is on `camera`'s screen; false when it is behind the camera. Worked out
    // once a frame however many labels ask.
    bool Box(const Engine::Camera& camera, ScreenBox& out) const;

    float HalfWidth = 1.0f;
    float HalfHeight = 0.5f;

private:
    // Where the card is on `camera`'s screen now.
    bool Place(const Engine::Camera& camera, ScreenBox& out) const;

    ScreenCards::Entry listed;
    // The last frame's answer, and for which camera.
    mutable int64_t boxFrame = -1;
    mutable const Engine::Camera* boxCamera = nullptr;
    mutable bool boxSeen = false;
    mutable ScreenBox box;
};

} // namespace Quarn
