/*
 * Computes eased progress from linear progress with closed formulas and no state. Evaluate clamps
 * the input and picks the curve; the longer formulas sit in helpers, and several curves are
 * derived from a helper by mirroring, as 1 - f(1 - t).
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Sets how far the back curves swing out; at 1.70158 InBack dips to about -0.1.
constexpr float BACK = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas that join at height 1. As n equals d * d, the first reaches exactly 1 at t =
    // 1 / d; the later ones bottom out at 0.75, 0.9375 and 0.984375.
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBack(float t) {
    // Negative until t = BACK / (BACK + 1), about 0.63, then climbs to 1.
    return t * t * ((BACK + 1) * t - BACK);
}

float InOutBack(float t) {
    const float s = BACK * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
    }
    const float u = 2 * t - 2;
    // Both halves meet at 0.5: u is 1 at the end of the first and -1 at the start of this one.
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

float OutElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1 - InBack(1 - t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a full bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) / 2 =
        // (1 - 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
        return 1 - OutElastic(1 - t);
    case Ease::OutElastic:
        return OutElastic(t);
    }
    return t;
}

} // namespace Engine
