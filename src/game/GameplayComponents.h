#pragma once

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// Declares the digger, world-object and HUD components (and the animator with its controller
// asset) to the scene and template reader.
class GameplayComponents {
public:
    // Registers every type with its authored fields.
    static void Register(Framework::ComponentRegistry& registry);
};

} // namespace Quarn
