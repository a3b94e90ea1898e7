#include "game/holes/HoleViewFamilies.h"

namespace Quarn {

namespace {

constexpr std::array<HoleFrameTable, HoleViewFamilies::COUNT> FAMILIES = {{
    {{
        {{0.0f, 0.25f}, {0.0f, 0.75f}},
        {{0.0f, 0.25f}, {0.25f, 0.75f}},
        {{0.25f, 0.25f}, {0.5f, 0.75f}},
        {{0.5f, 0.25f}, {0.75f, 0.75f}},
        {{0.75f, 0.25f}, {0.75f, 0.75f}},
        {{0.0f, 0.0f}, {0.75f, 0.75f}},
    }},
    {{
        {{0.25f, 0.0f}, {0.0f, 0.5f}},
        {{0.25f, 0.0f}, {0.25f, 0.5f}},
        {{0.5f, 0.0f}, {0.5f, 0.5f}},
        {{0.75f, 0.0f}, {0.75f, 0.5f}},
        {{0.75f, 0.25f}, {0.75f, 0.5f}},
        {{0.0f, 0.0f}, {0.75f, 0.5f}},
    }},
}};

} // namespace

const HoleFrameTable& HoleViewFamilies::Frames(int32_t family) {
    return FAMILIES[static_cast<size_t>(family - 1)];
}

} // namespace Quarn
