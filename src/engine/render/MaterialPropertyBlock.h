#pragma once

#include "engine/render/MaterialProperties.h"

namespace Engine {

// Inputs that override a material's for one renderer or one instanced draw, so that many
// objects can share a material and still differ (an atlas frame, a dissolve amount, a tint).
// The same named values a material holds; only the role differs.
class MaterialPropertyBlock : public MaterialProperties {
public:
    // The values, for code that takes the plain property set.
    const MaterialProperties& GetProperties() const { return *this; }
};

} // namespace Engine
