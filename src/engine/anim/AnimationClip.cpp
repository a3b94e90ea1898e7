#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimatorController.h"

namespace Engine {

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

} // namespace Engine
