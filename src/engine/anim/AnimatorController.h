#pragma once

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

// A float parameter and its starting value.
struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;
};

// One clip of a 1D blend and the parameter value at which it plays alone.
struct BlendChild {
    std::string clip;
    float threshold = 0;
};

// A state plays one clip, or blends clips by a parameter; its speed may come from a parameter
// (multiplied with `speed`). An empty state (no clip, no blend) leaves the nodes to the layers
// below.
struct AnimatorState {
    std::string name;
    std::string clip;
    std::string blendParameter;
    std::vector<BlendChild> blend;
    float speed = 1;
    std::string speedParameter;
};

enum class ConditionMode { Greater, Less };

// parameter > threshold, or parameter < threshold.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::Greater;
    float threshold = 0;
};

// Switches to `to` when every condition holds; `from` empty means from any other state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
};

// A layer runs one state at a time; later layers override the nodes their clips animate,
// by `weight`.
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// Everything an Animator plays, as plain data (readable from JSON).
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    // The clip named `name`, or null.
    const AnimationClip* FindClip(const std::string& name) const;
    // Empty when every number can be played, else what is wrong: a clip shorter than a
    // millisecond (its cycles would overflow the cycle count), or a length, speed or weight
    // that is not finite.
    std::string Validate() const;

    // The shortest clip a controller may hold, in seconds.
    static constexpr float MIN_CLIP_LENGTH = 0.001f;
};

NLOHMANN_JSON_SERIALIZE_ENUM(ConditionMode,
                             {{ConditionMode::Greater, "greater"}, {ConditionMode::Less, "less"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorParameter, name, defaultValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlendChild, clip, threshold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorState, name, clip, blendParameter, blend, speed,
                                                speedParameter)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorCondition, parameter, mode, threshold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorTransition, from, to, conditions)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorLayer, name, weight, defaultState, states,
                                                transitions)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimatorController, parameters, clips, layers)

} // namespace Engine
