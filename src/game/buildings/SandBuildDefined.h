#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/TextMesh.h"

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// Set on the storage and sand generator templates: the label of the sand held and where the
// collected sand starts its flight to the player.
class SandBuildDefined : public Engine::ComponentT<SandBuildDefined> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override {
        remap.Apply(Text);
        remap.Apply(DropPos);
    }

    Engine::Ref<Engine::TextMesh> Text;      // "held/capacity"
    Engine::Ref<Engine::GameObject> DropPos; // start of the flying sand
};

} // namespace Quarn
