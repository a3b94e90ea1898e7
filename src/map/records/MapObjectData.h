#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

// Base of every map record: what has been paid, whether it is open, and the platform it is on.
class MapObjectData {
public:
    virtual ~MapObjectData() = default;

    // Sets the index fields from a position, by the object rule when `isBuild`, else by the
    // platform rule (see QuarnUtils).
    void SetPosition(const Engine::Vector3& pos, bool isBuild);

    int32_t Cost = 0;   // paid so far towards opening it, restored from the world save
    bool Open = false;  // platform bought, building completed
    int32_t Index = 0;  // XIndex + ZIndex * 10000
    int32_t XIndex = 0; // lattice column
    int32_t ZIndex = 0; // lattice row
};

} // namespace Quarn
