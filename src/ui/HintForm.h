#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/controller/FirstHints.h"
#include "ui/GuiForm.h"

#include <cstdint>

namespace Engine {
class GameObject;
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

// The first-time hints over the game: a hand that shows the drag, or a card with an arrow that
// marks a point of the world (the nearest hole, the first thing the player can afford, a
// chest, the trade post). A mark whose point lies off screen is held inside the screen's edge,
// its arrow turned toward the point. The game picks the hint; this form only shows it, and
// lets every touch through to the joystick.
class HintForm : public Engine::ComponentT<HintForm, GuiForm> {
public:
    static constexpr const char* PATH_DRAG = "Drag";
    static constexpr const char* PATH_HAND = "Drag/Hand";
    static constexpr const char* PATH_DRAG_LABEL = "Drag/Card/Label";
    static constexpr const char* PATH_DRAG_CARD = "Drag/Card";
    static constexpr const char* PATH_MARKER = "Marker";
    static constexpr const char* PATH_ARROW = "Marker/Arrow";
    static constexpr const char* PATH_MARKER_LABEL = "Marker/Card/Label";
    static constexpr const char* PATH_MARKER_CARD = "Marker/Card";
    // The screen's margins a mark is kept inside, as shares of its width and height (the top
    // one clears the top bar).
    static constexpr float EDGE_X = 0.2f, EDGE_BOTTOM = 0.08f, EDGE_TOP = 0.2f;
    // How far above its point a mark on screen floats, and how far out from the card's edge its
    // arrow stands (canvas units); the card keeps room for the arrow inside the screen.
    static constexpr float LIFT = 190.0f, ARROW_OUT = 60.0f, ARROW_ROOM = 130.0f;
    // The room the drag hint's card keeps from the labels over the world, a share of the screen.
    static constexpr float DRAG_CLEARANCE = 0.01f, DRAG_EDGE_X = 0.02f;
    // The hand's swing: canvas units each way, seconds a full swing.
    static constexpr float HAND_SWING = 170.0f, HAND_PERIOD = 1.6f;

    // Where the mark is now, for the state dump and tests.
    struct Placement {
        int32_t hint = 0;               // the hint shown (0: none)
        bool inside = true;             // its point is on screen
        Engine::Vector2 viewport{0, 0}; // the card's place, 0 to 1 from the lower left
        Engine::Vector2 arrow{0, -1};   // the way the arrow points, on screen
    };

    void OnInit(const void* userData) override;
    void OnOpen(const void* userData) override;
    // Asks the game for the hint when what it depends on changed, shows it and places its mark.
    void Update() override;
    const Placement& GetPlacement() const { return placement; }

private:
    void Show(int32_t hint);
    void Place(const Engine::Vector3& anchor);
    // Moves the drag hint's card the least way that takes it off every label over the world.
    void PlaceDragCard();

    Engine::Ref<Engine::GameObject> drag, marker;
    Engine::Ref<Engine::RectTransform> screen, hand, markerRect, arrow, card, dragCard;
    Engine::Vector2 dragCardHome{0, 0}; // the drag card's place in its template
    Engine::Ref<Engine::Text> markerLabel;
    Placement placement;
    Quarn::FirstHints::Inputs pickedFor;   // what the last pick saw
    int32_t picked = 0;                    // its answer
    Engine::Vector3 pickedAnchor{0, 0, 0}; // and the point it marks
    float clock = 0;
};

} // namespace Game
