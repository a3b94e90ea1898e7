#include "game/holes/HoleViewDefined1.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void HoleViewDefined1::Register(Framework::ComponentRegistry& registry) {
    using H = HoleViewDefined1;
    registry.Register<H>("HoleViewDefined1")
        .Field("HoleScale", &H::HoleScale)
        .Field("Rock", &H::Rock)
        .Field("Leaf", &H::Leaf);
}

void HoleViewDefined1::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(HoleScale);
    remap.Apply(Rock);
    remap.Apply(Leaf);
}

} // namespace Quarn
