#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/EdgeHold.h"
#include "game/buildings/ScreenCards.h"

namespace Framework {
class ComponentRegistry;
}

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine

namespace Quarn {

// A card over the world (a price, a level) that stays whole on screen. Where its owner put it
// is its place; while that place is too near the screen's edge the card slides inside the
// margins, and while the place is out of view the card is held at the edge with its arrow
// pointing at it. A card held so slides along the edge past the cards of the world and the
// labels in view (ScreenCards) rather than cover them. Runs after the camera has moved.
class EdgeHeldLabel : public Engine::ComponentT<EdgeHeldLabel> {
public:
    // The margins kept, shares of the screen: each side, the bottom, and the top (the top bar).
    static constexpr float EDGE_X = 0.02f, EDGE_BOTTOM = 0.04f, EDGE_TOP = 0.14f;
    // The room a held card keeps from a card it slides past, a share of the screen.
    static constexpr float CLEARANCE = 0.01f;
    // How far the arrow stands out from the card's edge, and the room kept for it (card units).
    static constexpr float ARROW_OUT = 0.28f, ARROW_ROOM = 0.55f;

    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override { remap.Apply(Arrow); }

    // Where the card is on screen and which way its place lies.
    const Engine::EdgeHold& GetHold() const { return hold; }
    // True while the card is away from its place.
    bool IsHeld() const { return held; }
    // Where the card's face was put last, viewport shares.
    const ScreenBox& GetBox() const { return box; }

    Engine::Ref<Engine::GameObject> Arrow; // points at the place while it is out of view
    float HalfWidth = 1.4f;                // the card's half size, in its own units
    float HalfHeight = 0.45f;

private:
    void ShowArrow(bool shown);
    // Slides a card held at the edge along it to the nearest place where it covers no card nor
    // label in view.
    void KeepClear(const ScreenCards& others, const Engine::Camera& camera,
                   const Engine::EdgeMargins& margins, Engine::Vector2 half, const Engine::Vector3& point,
                   Engine::Vector2 pixels);

    Engine::Vector3 home{0.0f};   // the place, in the parent's space
    Engine::Vector3 placed{0.0f}; // the local position this component last set
    bool homeKnown = false;
    bool held = false;
    Engine::EdgeHold hold;
    ScreenBox box;
    ScreenCards::Entry listed;
};

} // namespace Quarn
