#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// The hole row of a hole placed by hand in an authored scene. The running game reads its holes
// from the world layouts and never looks at this.
class HoleDefined : public Engine::ComponentT<HoleDefined> {
public:
    bool WantsFrameCalls() const override { return false; }

    int32_t ConfigId = 1; // row of the "Hole" table
};

} // namespace Game
