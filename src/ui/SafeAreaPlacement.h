#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/UI.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// Where a widget sits as authored, for a screen with nothing cut out of it.
struct WidgetPlacement {
    Engine::Vector2 anchoredPosition{0, 0};
    Engine::Vector2 sizeDelta{0, 0};
    // The widget's placement as it stands.
    static WidgetPlacement Of(const Engine::RectTransform& widget);
};

// Places a widget of a full-screen form as authored, but inside the safe area: each edge of the
// widget moves in by the insets in proportion to where its anchor lies, so a widget held to the
// top edge moves down by the top inset, one held to the right moves left by the right inset, a
// centred one by half the difference, and one stretched across the screen (a bar) is shortened
// by both side insets. The same as anchoring it to the safe area instead of the screen.
void PlaceInSafeArea(Engine::RectTransform& widget, const WidgetPlacement& authored,
                     const SafeInsets& insets);

// The widgets of a form that stay inside the safe area whatever the screen does: each is taken
// as authored when added and placed again whenever the insets change (a turn, a resize, the
// page learning of its notch).
class SafeAreaWidgets {
public:
    // Adds a widget (a RectTransform's object; others are ignored) as it stands now.
    void Add(Engine::GameObject* widget);
    // Places the widgets for the insets now; nothing when they are the ones placed for. True
    // when it placed them.
    bool Keep();

private:
    struct Entry {
        Engine::Ref<Engine::RectTransform> widget;
        WidgetPlacement authored;
    };
    std::vector<Entry> m_Entries;
    SafeInsets m_PlacedFor;
    bool m_Placed = false;
};

} // namespace Game
