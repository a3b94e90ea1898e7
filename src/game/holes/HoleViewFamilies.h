#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace Quarn {

// The atlas frames of one band of a hole's dug fraction.
struct HoleFrame {
    Engine::Vector2 rock; // rock layer offset
    Engine::Vector2 leaf; // leaf layer offset
};
// One frame for each band: below 0.2, 0.2 to 0.4, 0.4 to 0.6, 0.6 to 0.8, 0.8 to 1, 1 up.
using HoleFrameTable = std::array<HoleFrame, 6>;

// The looks of the hole templates, numbered from 1 as the templates' "family" field gives them:
// 1 grass over grey stones, 2 autumn leaves over clay.
class HoleViewFamilies {
public:
    static constexpr int32_t COUNT = 2;

    // True for a family that exists.
    static bool Has(int32_t family) { return family >= 1 && family <= COUNT; }
    // The frame table of `family`, which must exist.
    static const HoleFrameTable& Frames(int32_t family);
};

} // namespace Quarn
