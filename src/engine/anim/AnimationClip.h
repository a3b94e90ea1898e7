#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

// One key of a curve: a value at a time in seconds.
struct AnimationKey {
    float time = 0;
    Vector3 value{0, 0, 0};
};

// Which property of a node a curve drives.
enum class AnimationProperty { LocalPosition, LocalEuler };

// Keyframes for one property of one named node below the animated object; linear between
// keys, held before the first and after the last.
struct AnimationCurve {
    std::string node;
    AnimationProperty property = AnimationProperty::LocalPosition;
    std::vector<AnimationKey> keys;

    Vector3 Evaluate(float time) const;
};

// A named call at a point of a clip (seconds), sent to the components of the object.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

// A pose over time: curves for named nodes, and events.
struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    bool loop = true;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

NLOHMANN_JSON_SERIALIZE_ENUM(AnimationProperty, {{AnimationProperty::LocalPosition, "localPosition"},
                                                 {AnimationProperty::LocalEuler, "localEuler"}})

} // namespace Engine

namespace glm {
inline void to_json(nlohmann::json& j, const vec3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
inline void from_json(const nlohmann::json& j, vec3& v) {
    v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
} // namespace glm

namespace Engine {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimationKey, time, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimationCurve, node, property, keys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimationEvent, time, function)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimationClip, name, length, loop, curves, events)
} // namespace Engine
