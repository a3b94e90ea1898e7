#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Kernel {

// Sits on a scroll view and calls its list once a frame, after every frame update, so that
// all the changes of a frame are laid out in one pass.
class ScrollListAdapter : public Engine::ComponentT<ScrollListAdapter> {
public:
    ScrollListAdapter() = default;
    // A copy belongs to no list yet.
    ScrollListAdapter(const ScrollListAdapter& other) : Engine::ComponentT<ScrollListAdapter>(other) {}

    void LateUpdate() override {
        if (onUpdate) {
            onUpdate();
        }
    }

    std::function<void()> onUpdate;
};

} // namespace Kernel
