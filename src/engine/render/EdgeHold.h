#pragma once

#include "engine/core/Math.h"

namespace Engine {

// Where a mark of a point of the world goes on screen so that it is never cut: in view it sits
// where it wants to, pushed inside the screen's margins when it would stick out; with its point
// out of view it is held at the margin, and `way` tells which way the point lies.
struct EdgeHold {
    Vector2 held{0, 0}; // the mark's place, viewport shares from the lower left
    bool inside = true; // its point lies in view
    Vector2 way{0, -1}; // unit direction on screen from the mark toward its point (down when in view)
};

// The ranges the mark is held in and its point counts as seen in, viewport shares.
struct EdgeMargins {
    Vector2 lo{0, 0}, hi{1, 1};         // the mark's place stays within these
    Vector2 seenLo{0, 0}, seenHi{1, 1}; // its point is in view within these
};

// `point` is the point's viewport point (Camera::WorldToViewportPoint; z below 0: behind the
// camera), `offset` where the mark wants to sit from it (viewport shares), `pixels` the screen's
// size, so that `way` is a true direction on a screen that is not square. A range narrower than
// nothing holds the mark at the screen's middle along that axis.
EdgeHold HoldAtEdge(Vector3 point, Vector2 offset, const EdgeMargins& margins, Vector2 pixels);

} // namespace Engine
