#pragma once

#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBatcher.h"

namespace Engine {

// The UI's frame hooks: at the start of every frame it turns the latched pointer
// (Engine::Input) into pointer down, up, click and drag events for the widgets, and it
// hands the renderer the builder of the UI draw list. Installed by the first canvas.
class UiSystem : public FrameSystem {
public:
    // Registers the one instance with the frame loop and the UI overlay (idempotent).
    static void Install();
    static UiSystem& Get();

    void OnFrameBegin() override;

    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10;
    // True while the pointer is pressed on (or dragging) a UI object.
    bool IsPointerOverUi() const { return m_Pressed; }
    // The pointer state of the current press.
    const PointerEventData& GetPointerData() const { return m_Data; }
    // How many times the UI's draw list was laid out from scratch (not patched in place).
    uint64_t GetBatchRebuildCount() const { return m_Batcher.GetRebuildCount(); }

private:
    void OnDown();
    void OnHeld();
    void OnUp();

    UiBatcher m_Batcher;
    UiNodes m_RaycastNodes; // kept, so that a press finds its target without allocating
    PointerEventData m_Data;
    Ref<GameObject> m_PressTarget;
    Ref<GameObject> m_ClickTarget;
    Ref<GameObject> m_DragTarget;
    Vector2 m_LastPosition{0, 0};
    bool m_Pressed = false;
    bool m_ClickEligible = false;
    bool m_Installed = false;
};

} // namespace Engine
