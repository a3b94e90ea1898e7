#pragma once

namespace Framework {
class ComponentRegistry;
}

namespace Game {

// Registers the UI components of the game (forms, the joystick) so templates can carry them.
class UIComponents {
public:
    static void Register(Framework::ComponentRegistry& registry);
};

} // namespace Game
