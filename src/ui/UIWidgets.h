#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// How the forms' layout classes find their template's widgets.
class UIWidgets {
public:
    // The component of the object at `path` below `root`; empty when either is missing.
    template <class T> static Engine::Ref<T> Find(Engine::Transform* root, const char* path) {
        Engine::Transform* found = root ? root->Find(path) : nullptr;
        return Engine::Ref<T>(found ? found->GetGameObject()->GetComponent<T>() : nullptr);
    }
    // The object at `path` below `root`; empty when missing.
    static Engine::Ref<Engine::GameObject> FindObject(Engine::Transform* root, const char* path) {
        Engine::Transform* found = root ? root->Find(path) : nullptr;
        return Engine::Ref<Engine::GameObject>(found ? found->GetGameObject() : nullptr);
    }
};

} // namespace Game
