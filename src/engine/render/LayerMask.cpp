/*
 * Translates between layer names and numbers by a linear search of one small table, with exact,
 * case-sensitive matches.
 */
#include "engine/render/LayerMask.h"

#include <array>

namespace Engine {

namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

// Order matters: LayerToName takes the first match, so layer 8 reads back as "UIModel" although
// "Rtt" maps to 8 too.
constexpr std::array<NamedLayer, 4> LAYERS{{
    {LayerMask::DEFAULT, "Default"},
    {LayerMask::UI, "UI"},
    {LayerMask::UI_MODEL, "UIModel"},
    {LayerMask::UI_MODEL, "Rtt"}, // the game's name for the same layer
}};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& l : LAYERS) {
        if (l.name == name) {
            return l.layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const NamedLayer& l : LAYERS) {
        if (l.layer == layer) {
            return std::string(l.name);
        }
    }
    return {};
}

} // namespace Engine
