#include "engine/input/Input.h"

namespace Engine {

void Input::FeedPointerDown(const Vector2& position) {
    s.rawHeld = true;
    s.wentDown = true;
    s.rawPosition = position;
    s.rawPressPosition = position;
}

void Input::FeedPointerMove(const Vector2& position) {
    s.rawPosition = position;
}

void Input::FeedPointerUp(const Vector2& position) {
    s.rawHeld = false;
    s.wentUp = true;
    s.rawPosition = position;
}

void Input::LatchFrame() {
    s.down = s.wentDown;
    s.up = s.deferredUp || (s.wentUp && !s.wentDown);
    // A tap that went down and up between two frames shows as down this frame and up the next.
    s.deferredUp = s.wentDown && s.wentUp && !s.rawHeld;
    s.held = s.rawHeld || s.deferredUp;
    s.position = s.rawPosition;
    s.pressPosition = s.wentDown ? s.rawPressPosition : s.rawPosition;
    s.keyAxis = s.pendingKeyAxis;
    s.wentDown = false;
    s.wentUp = false;
}

} // namespace Engine
