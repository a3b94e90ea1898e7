// Animator controllers: loaded through the registry, then played for a few frames on an
// object with the nodes the digger's clips animate.
#include "FuzzTargets.h"
#include "RegistrySupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Runtime.h"

int QuarnFuzz::FuzzAnimator(const uint8_t* data, size_t size) {
    auto loaded = QuarnFuzz::Registry::Get().Load<Engine::AnimatorController>(
        "Assets/Game/Animators/Fuzz.controller", std::vector<uint8_t>(data, data + size));
    if (!loaded) {
        return 0;
    }
    auto controller = std::static_pointer_cast<Engine::AnimatorController>(loaded);
    Engine::GameObject* body = Engine::GameObject::Create("Body");
    Engine::GameObject::Create("Arm", body->GetTransform());
    auto* animator = body->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    for (const Engine::AnimatorParameter& p : controller->parameters) {
        animator->SetFloat(p.name, 1.0f);
    }
    Engine::Runtime::Step(4, 0.25f);
    Engine::GameObject::DestroyImmediate(body);
    return 0;
}
