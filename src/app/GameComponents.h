#pragma once

namespace Framework {
class ComponentRegistry;
}

namespace Game {

// Declares every component type of the game to the framework's registry, so that scenes,
// templates and UI forms can carry them. Each type keeps its own field list next to its code;
// this is the one place that calls them all, once at start.
class GameComponents {
public:
    static void RegisterAll(Framework::ComponentRegistry& registry);
};

} // namespace Game
