#include "ui/SafeAreaPlacement.h"

#include "engine/core/GameObject.h"

namespace Game {

WidgetPlacement WidgetPlacement::Of(const Engine::RectTransform& widget) {
    return {widget.GetAnchoredPosition(), widget.GetSizeDelta()};
}

void PlaceInSafeArea(Engine::RectTransform& widget, const WidgetPlacement& authored,
                     const SafeInsets& insets) {
    // How far an edge anchored at `anchor` (0 at the left or bottom, 1 at the right or top)
    // moves when the anchors are laid over the safe area instead of the screen.
    const auto shift = [&insets](const Engine::Vector2& anchor) {
        return Engine::Vector2(insets.left * (1.0f - anchor.x) - insets.right * anchor.x,
                               insets.bottom * (1.0f - anchor.y) - insets.top * anchor.y);
    };
    const Engine::Vector2 pivot = widget.GetPivot();
    const Engine::Vector2 min =
        authored.anchoredPosition - authored.sizeDelta * pivot + shift(widget.GetAnchorMin());
    const Engine::Vector2 max = authored.anchoredPosition +
                                authored.sizeDelta * (Engine::Vector2(1, 1) - pivot) +
                                shift(widget.GetAnchorMax());
    const Engine::Vector2 size = max - min;
    widget.SetSizeDelta(size);
    widget.SetAnchoredPosition(min + size * pivot);
}

void SafeAreaWidgets::Add(Engine::GameObject* widget) {
    auto* rect = widget ? dynamic_cast<Engine::RectTransform*>(widget->GetTransform()) : nullptr;
    if (rect) {
        m_Entries.push_back({Engine::Ref<Engine::RectTransform>(rect), WidgetPlacement::Of(*rect)});
        m_Placed = false;
    }
}

bool SafeAreaWidgets::Keep() {
    const SafeInsets insets = UI::GetInsets();
    if (m_Placed && insets == m_PlacedFor) {
        return false;
    }
    m_Placed = true;
    m_PlacedFor = insets;
    for (const Entry& entry : m_Entries) {
        if (Engine::RectTransform* widget = entry.widget.Get()) {
            PlaceInSafeArea(*widget, entry.authored, insets);
        }
    }
    return true;
}

} // namespace Game
