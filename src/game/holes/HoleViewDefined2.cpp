/*
 * Registers the view and its fields under the name "HoleViewDefined2" and supplies this family's
 * own six-entry frame table.
 */
#include "game/holes/HoleViewDefined2.h"

#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void HoleViewDefined2::Register(Framework::ComponentRegistry& registry) {
    RegisterFields<HoleViewDefined2>(registry.Register<HoleViewDefined2>("HoleViewDefined2"));
}

// The table is a function-local static: instances share one copy, and callers may keep the
// reference.
const HoleAtlasView::FrameTable& HoleViewDefined2::Frames() const {
    static const FrameTable table = {{
        {{0.25f, 0.0f}, {0.0f, 0.5f}},
        {{0.25f, 0.0f}, {0.25f, 0.5f}},
        {{0.5f, 0.0f}, {0.5f, 0.5f}},
        {{0.75f, 0.0f}, {0.75f, 0.5f}},
        {{0.75f, 0.25f}, {0.75f, 0.5f}},
        {{0.0f, 0.0f}, {0.75f, 0.5f}},
    }};
    return table;
}

} // namespace Quarn
