/*
 * Puts a transform back to its neutral local placement, and walks a hierarchy by recursion to find
 * an object by name or to list descendants.
 */
#include "kernel/utils/TransformExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Kernel {

void TransformExtension::Reset(Engine::Transform* transform) {
    transform->SetLocalPosition(Engine::Vector3(0, 0, 0));
    transform->SetLocalRotation(Engine::Math::Identity());
    transform->SetLocalScale(Engine::Vector3(1, 1, 1));
}

Engine::Transform* TransformExtension::FindTree(Engine::Transform* transform, std::string_view name) {
    if (!transform) {
        return nullptr;
    }
    if (transform->GetGameObject()->GetName() == name) {
        return transform;
    }
    for (size_t i = 0; i < transform->GetChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        if (child->GetGameObject()->GetName() == name) {
            return child;
        }
        // The child's own name has just been tested, so this call matters for its subtree. A deep
        // match here wins over a shallower one in a later sibling.
        if (Engine::Transform* found = FindTree(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void TransformExtension::ToArray(Engine::Transform* transform, std::vector<Engine::Transform*>& list) {
    for (size_t i = 0; i < transform->GetChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        // The starting transform isn't added, and earlier contents of the list are kept.
        list.push_back(child);
        ToArray(child, list);
    }
}

} // namespace Kernel
