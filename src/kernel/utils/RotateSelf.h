#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Kernel {

// Spins its object about its own axes.
class RotateSelf : public Engine::ComponentT<RotateSelf> {
public:
    // Degrees per second about the object's own x, y and z axes.
    Engine::Vector3 Speed{0, 0, 0};

    void Update() override;
};

} // namespace Kernel
