#pragma once

namespace Framework {

class ComponentRegistry;

// Registers the engine's own components and asset types (transforms, textures, and the
// render and UI components once they exist) with their authored fields.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace Framework
