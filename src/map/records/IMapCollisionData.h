#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Quarn {

// A map object that blocks a rectangle of the walk grid while its platform is open.
class IMapCollisionData {
public:
    virtual ~IMapCollisionData() = default;
    // Whether its platform is open.
    virtual bool GetPlatformOpen() const = 0;
    // Sets whether its platform is open.
    virtual void SetPlatformOpen(bool value) = 0;
    // Whether it blocks right now.
    virtual bool GetOpened() const = 0;
    // The platform it stands on.
    virtual int32_t GetPlatformIndex() const = 0;
    // Lower corner of the blocked rectangle.
    virtual Engine::Vector3 GetBoundMin() const = 0;
    // Upper corner of the blocked rectangle.
    virtual Engine::Vector3 GetBoundMax() const = 0;
};

} // namespace Quarn
