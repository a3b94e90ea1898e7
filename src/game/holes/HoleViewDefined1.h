#pragma once

#include "engine/core/Ref.h"
#include "game/holes/HoleViewDefinedBase.h"

namespace Engine {
class GameObject;
}

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The view of the hole templates of family 1: a rock quad and a leaf quad on 4 x 4 atlases
// whose frames follow the dug fraction, and the opening node HoleScale. For now it only
// carries the authored parts; the frames come with digging.
class HoleViewDefined1 : public Engine::ComponentT<HoleViewDefined1, HoleViewDefinedBase> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    Engine::Ref<Engine::GameObject> HoleScale; // the opening, widening with the dug fraction
    Engine::Ref<Engine::GameObject> Rock;      // the rock layer quad
    Engine::Ref<Engine::GameObject> Leaf;      // the leaf layer quad
    float leafOffsetx = 0, leafOffsety = 0;    // the leaf layer's current frame offset
    float rockOffsetx = 0, rockOffsety = 0;    // the rock layer's current frame offset
};

} // namespace Quarn
