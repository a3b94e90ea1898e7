#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// The component T of the object at `path` below `root`; absent when either is missing (a
// template error the form shows as an empty widget).
template <class T> Engine::Ref<T> FindWidget(Engine::Transform* root, const char* path) {
    Engine::Transform* found = root ? root->Find(path) : nullptr;
    return Engine::Ref<T>(found ? found->GetGameObject()->GetComponent<T>() : nullptr);
}

// The object at `path` below `root`, or absent.
inline Engine::Ref<Engine::GameObject> FindWidgetObject(Engine::Transform* root, const char* path) {
    Engine::Transform* found = root ? root->Find(path) : nullptr;
    return Engine::Ref<Engine::GameObject>(found ? found->GetGameObject() : nullptr);
}

} // namespace Game
