#pragma once

#include "engine/render/MaterialProperties.h"

namespace Engine {

class Material;

// One instance of an instanced draw as the GPU reads it: its matrix and the inputs that may
// differ between objects drawn together.
struct InstanceData {
    Matrix4 matrix{1.0f};
    Vector4 color{1, 1, 1, 1}; // "_Color"
    // x and y: "_UvOffset"; z and w: the instance's spin (see MeshRenderer::SetSpin), radians
    // a second about the world's up axis through the matrix's origin and the time it started.
    // An instance that does not spin (z 0) keeps "_UvOffset" w there: the layer it shows of a
    // layered texture.
    Vector4 uvOffset{0, 0, 0, 0};
};

// What a property block sets per instance ("_Color", "_UvOffset"), read once when the block
// is set so that a frame never looks names up. A block that sets anything else keeps its
// renderer in a draw of its own.
struct InstanceOverrides {
    bool hasColor = false;
    bool hasUvOffset = false;
    bool hasOthers = false;
    Vector4 color{1, 1, 1, 1};
    Vector4 uvOffset{0, 0, 0, 0};

    static InstanceOverrides From(const MaterialProperties& block);
    // The instance's values: the block's where it sets them, else the material's (no spin).
    void Apply(const Material& material, InstanceData& out) const;
};

} // namespace Engine
