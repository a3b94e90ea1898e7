#pragma once

#include "engine/core/Math.h"

namespace Engine {

// Raw values behind Input; touched only through its functions.
struct InputState {
    bool held = false;
    bool down = false;
    bool up = false;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 keyAxis{0, 0};
    // raw, since the last latch
    bool rawHeld = false;
    bool wentDown = false;
    bool wentUp = false;
    bool deferredUp = false;
    Vector2 rawPosition{0, 0};
    Vector2 rawPressPosition{0, 0};
    Vector2 pendingKeyAxis{0, 0};
};

// The primary pointer: the first finger on a touch screen, or the left mouse button.
// Positions are screen pixels with the origin at the bottom-left and y up.
// The platform layer (or a script in tests) feeds raw events; the frame loop latches them
// at the start of each frame, so the values are constant for the whole frame.
class Input {
public:
    // True every frame while the pointer is down.
    static bool GetPointerHeld() { return s.held; }
    // True only in the frame the pointer went down.
    static bool GetPointerDown() { return s.down; }
    // True only in the frame the pointer came up.
    static bool GetPointerUp() { return s.up; }
    static Vector2 GetPointerPosition() { return s.position; }
    // Where the pointer went down, in the frame it went down (the position otherwise). A slow
    // frame can bring a press and a drag at once; the press keeps its own place.
    static Vector2 GetPointerPressPosition() { return s.pressPosition; }
    // Keyboard steering on desktop: x right, y up, each in [-1, 1].
    static Vector2 GetKeyAxis() { return s.keyAxis; }

    // --- fed by the platform layer or a test
    static void FeedPointerDown(const Vector2& position);
    static void FeedPointerMove(const Vector2& position);
    static void FeedPointerUp(const Vector2& position);
    static void FeedKeyAxis(const Vector2& axis) { s.pendingKeyAxis = axis; }
    // Called once at the start of each frame: turns the fed events into this frame's state.
    static void LatchFrame();
    // Forgets everything (tests).
    static void Reset() { s = InputState{}; }

private:
    static inline InputState s{};
};

} // namespace Engine
