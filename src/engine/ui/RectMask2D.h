#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips the graphics below it (and pointer hits on them) to its rectangle on screen.
// Meant for unrotated rectangles such as a scroll view's viewport.
class RectMask2D final : public ComponentT<RectMask2D> {
public:
    bool WantsFrameCalls() const override { return false; }
};

} // namespace Engine
