#include "game/holes/HoleViewDefined2.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void HoleViewDefined2::Register(Framework::ComponentRegistry& registry) {
    using H = HoleViewDefined2;
    registry.Register<H>("HoleViewDefined2")
        .Field("HoleScale", &H::HoleScale)
        .Field("Rock", &H::Rock)
        .Field("Leaf", &H::Leaf);
}

void HoleViewDefined2::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(HoleScale);
    remap.Apply(Rock);
    remap.Apply(Leaf);
}

} // namespace Quarn
