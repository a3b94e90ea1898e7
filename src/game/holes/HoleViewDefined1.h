#pragma once

#include "game/holes/HoleAtlasView.h"

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The view of the hole templates of family 1 (grass over grey stones).
class HoleViewDefined1 : public Engine::ComponentT<HoleViewDefined1, HoleAtlasView> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);
    const FrameTable& Frames() const override;
};

} // namespace Quarn
