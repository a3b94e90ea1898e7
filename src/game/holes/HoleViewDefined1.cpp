/*
 * Registers the view and its fields under the name "HoleViewDefined1" and supplies the six-entry
 * table that the atlas view reads through Frames.
 */
#include "game/holes/HoleViewDefined1.h"

#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void HoleViewDefined1::Register(Framework::ComponentRegistry& registry) {
    RegisterFields<HoleViewDefined1>(registry.Register<HoleViewDefined1>("HoleViewDefined1"));
}

const HoleAtlasView::FrameTable& HoleViewDefined1::Frames() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    static const FrameTable table = {{
        {{0.0f, 0.25f}, {0.0f, 0.75f}},
        {{0.0f, 0.25f}, {0.25f, 0.75f}},
        {{0.25f, 0.25f}, {0.5f, 0.75f}},
        {{0.5f, 0.25f}, {0.75f, 0.75f}},
        {{0.75f, 0.25f}, {0.75f, 0.75f}},
        {{0.0f, 0.0f}, {0.75f, 0.75f}},
    }};
    return table;
}

} // namespace Quarn
