#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace QuarnTest {

// A UI object of `size` under `parent` (a root when null), centred on it.
inline Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                       Engine::Vector2 size) {
    auto* r = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->GetTransform());
    r->SetSizeDelta(size);
    return r;
}

} // namespace QuarnTest
