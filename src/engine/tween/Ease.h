#pragma once

namespace Engine {

// Easing curves: map linear progress t in [0, 1] to eased progress (0 at 0, 1 at 1; the back
// and elastic families overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
};

// The curve tweens use when none is chosen.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress of `t` (clamped to [0, 1]) along `ease`.
float Evaluate(Ease ease, float t);

} // namespace Engine
