/*
 * Spawns a copy of an effect at an anchor each time the "DigSmoke" animation event fires; a
 * missing effect or anchor makes the event do nothing.
 */
#include "game/characters/AnimEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quarn {

AnimEvents::AnimEvents() {
    RegisterAnimationEvent("DigSmoke", &AnimEvents::DigSmoke);
}

void AnimEvents::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(Effect);
    remap.Apply(Dummy);
    remap.Apply(S_effect);
}

void AnimEvents::DigSmoke() {
    Engine::GameObject* effect = Effect.Get();
    Engine::GameObject* dummy = Dummy.Get();
    if (!effect || !dummy) {
        return;
    }
    Engine::Transform* anchor = dummy->GetTransform();
    Engine::GameObject* copy = Engine::GameObject::Instantiate(effect, anchor);
    // Switched on explicitly, so the copy shows even when the template itself is kept inactive.
    copy->SetActive(true);
    copy->GetTransform()->SetPositionAndRotation(anchor->GetPosition(), anchor->GetRotation());
    copy->GetTransform()->SetLocalScale(anchor->GetLocalScale());
    S_effect = copy;
}

} // namespace Quarn
