#pragma once

#include "engine/core/Component.h"

namespace Framework {

// A component on a UI group's object that turns the group's depth into drawing order.
// The game derives its own; this one only remembers the depth.
class UIGroupHelper : public Engine::ComponentT<UIGroupHelper> {
public:
    bool WantsFrameCalls() const override { return false; }
    // Called when the group's depth is set.
    virtual void SetDepth(int depth) { m_Depth = depth; }
    int GetDepth() const { return m_Depth; }

protected:
    int m_Depth = 0;
};

} // namespace Framework
