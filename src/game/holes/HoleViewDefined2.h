#pragma once

#include "game/holes/HoleAtlasView.h"

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The view of the hole templates of family 2 (autumn leaves over clay).
class HoleViewDefined2 : public Engine::ComponentT<HoleViewDefined2, HoleAtlasView> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);
    const FrameTable& Frames() const override;
};

} // namespace Quarn
