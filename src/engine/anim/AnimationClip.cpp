/*
 * Samples keyframe curves, finds clips by name and checks the numbers of a controller. Validate()
 * stops at the first bad value and describes it; an empty string means it found none.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <fmt/format.h>

namespace Engine {

// Keys must be in ascending time order, because the first key at or after `time` ends the segment.
// With the values 0 at 0 s and 10 at 2 s, a time of 0.5 s gives t = 0.25 and the value 2.5.
Vector3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return {0, 0, 0};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0 ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

std::string AnimatorController::Validate() const {
    for (const AnimationClip& c : clips) {
        // NaN compares false with everything and would slip past the length test alone, hence
        // isfinite.
        if (!std::isfinite(c.length) || c.length < MIN_CLIP_LENGTH) {
            return fmt::format("clip '{}' has length {}, under the shortest of {} s", c.name, c.length,
                               MIN_CLIP_LENGTH);
        }
    }
    for (const AnimatorLayer& layer : layers) {
        if (!std::isfinite(layer.weight)) {
            return fmt::format("layer '{}' has a weight that is not a number", layer.name);
        }
        for (const AnimatorState& state : layer.states) {
            if (!std::isfinite(state.speed)) {
                return fmt::format("state '{}' has a speed that is not a number", state.name);
            }
        }
    }
    return {};
}

} // namespace Engine
