/*
 * Keeps one UI group's canvas sorted by the group's depth. Awake, Start and SetDepth may come in
 * any order, because each gets the canvas through TakeCanvas, which looks it up or adds it when
 * none is cached.
 */
#include "ui/GuiGroupHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game {

Engine::Canvas* GuiGroupHelper::TakeCanvas() {
    if (!m_CachedCanvas.Get()) {
        m_CachedCanvas = GetGameObject()->GetOrAddComponent<Engine::Canvas>();
    }
    return m_CachedCanvas.Get();
}

void GuiGroupHelper::Awake() {
    TakeCanvas();
}

void GuiGroupHelper::Start() {
    Engine::Canvas* canvas = TakeCanvas();
    canvas->overrideSorting = true;
    canvas->sortingOrder = m_Depth * DepthFactor;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(GetTransform())) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
}

void GuiGroupHelper::SetDepth(int depth) {
    Framework::UIGroupHelper::SetDepth(depth);
    Engine::Canvas* canvas = TakeCanvas();
    canvas->overrideSorting = true;
    // Depth 3 gives 30000, leaving the orders up to 39999 for the group's forms.
    canvas->sortingOrder = depth * DepthFactor;
}

} // namespace Game
