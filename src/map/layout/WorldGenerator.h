#pragma once

#include "map/layout/ScriptableWorld.h"

#include <cstdint>

namespace Quarn {

// Makes the layout of a numbered world beyond the authored ones from its number alone: an
// island of platform rings on the lattice with a road cross, an islet across a bridge to the
// east, a wharf to the north, the pier to the next world in the west and the pier back to world
// 1 in the south, the four working buildings around the start, holes, props and chests. The
// same number always gives the same layout; the look (island shape, props, floor) changes from
// number to number.
class WorldGenerator {
public:
    // The layout of `world`, which must be a generated world (Game::WorldRange::IsGenerated),
    // with its bounds computed.
    static ScriptableWorld Generate(int32_t world);
};

} // namespace Quarn
