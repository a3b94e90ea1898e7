#include "engine/render/InstanceData.h"

#include "engine/render/Material.h"

namespace Engine {

namespace {
const std::string COLOR = "_Color";
const std::string UV_OFFSET = "_UvOffset";
} // namespace

InstanceOverrides InstanceOverrides::From(const MaterialProperties& block) {
    InstanceOverrides o;
    for (const auto& [name, value] : block.All()) {
        const Vector4* v = std::get_if<Vector4>(&value);
        // A "_Color" stored as a float or a texture fails the type test and counts as another
        // input.
        if (v && name == COLOR) {
            o.hasColor = true;
            o.color = *v;
        } else if (v && name == UV_OFFSET) {
            o.hasUvOffset = true;
            o.uvOffset = *v;
        } else {
            o.hasOthers = true;
        }
    }
    return o;
}

void InstanceOverrides::Apply(const Material& material, InstanceData& out) const {
    const InstanceDefaults& defaults = material.GetInstanceDefaults();
    out.color = hasColor ? color : defaults.color;
    const Vector4& offset = hasUvOffset ? uvOffset : defaults.uvOffset;
    out.uvOffset = Vector4(offset.x, offset.y, 0.0f, offset.w);
}

} // namespace Engine
