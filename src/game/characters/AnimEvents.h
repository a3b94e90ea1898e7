#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quarn {

// Answers the "DigSmoke" animation event with a plain copy of an effect at an anchor, for
// models that show their own dust.
class AnimEvents : public Engine::ComponentT<AnimEvents>, public Engine::AnimationEventReceiver {
public:
    // Registers the "DigSmoke" handler.
    AnimEvents();
    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // Clones Effect under Dummy, at Dummy's world position and rotation and local scale.
    void DigSmoke();

    Engine::Ref<Engine::GameObject> Effect;   // effect template
    Engine::Ref<Engine::GameObject> Dummy;    // anchor
    Engine::Ref<Engine::GameObject> S_effect; // the last clone
};

} // namespace Quarn
