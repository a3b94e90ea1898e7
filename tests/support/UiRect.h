#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace QuarnTest {

// A new UI object under `parent` (none: a root), `size` units wide and high.
inline Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                       Engine::Vector2 size) {
    auto* r = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->GetTransform());
    r->SetSizeDelta(size);
    return r;
}

} // namespace QuarnTest
