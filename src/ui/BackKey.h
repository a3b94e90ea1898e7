#pragma once

namespace Framework {
class UIComponent;
}

namespace Game {

// What Escape (or a phone's back button) does: closes the form on top, as its close button
// would, or opens the settings when only the start form is up.
class BackKey {
public:
    static void Press(Framework::UIComponent& ui);
};

} // namespace Game
