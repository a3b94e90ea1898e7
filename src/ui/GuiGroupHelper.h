#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/UIGroupHelper.h"

namespace Engine {
class Canvas;
}

namespace Game {

// The canvas of one UI group: groups draw DepthFactor sorting orders apart, so every form of
// a higher group is drawn over every form of a lower one.
class GuiGroupHelper : public Engine::ComponentT<GuiGroupHelper, Framework::UIGroupHelper> {
public:
    // Sorting orders between two groups.
    static constexpr int DepthFactor = 10000;

    // Takes or adds the group's canvas.
    void Awake() override;
    // Sorts the canvas by the group's depth and stretches the group over its parent.
    void Start() override;
    bool WantsFrameCalls() const override { return true; }
    // Takes the group's depth and sorts the canvas by it.
    void SetDepth(int depth) override;

    // The group's canvas (null before it woke or the depth was set).
    Engine::Canvas* GetCanvas() const { return m_CachedCanvas.Get(); }

private:
    Engine::Canvas* TakeCanvas();

    Engine::Ref<Engine::Canvas> m_CachedCanvas;
};

} // namespace Game
