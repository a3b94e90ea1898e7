#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/TextMesh.h"

#include <cstdint>

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The sign over a building the player's level does not reach yet: the level it needs.
class UnlockLevelScript : public Engine::ComponentT<UnlockLevelScript> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override { remap.Apply(Text); }

    // Shows `value` in decimal.
    void SetLevel(int32_t value);

    Engine::Ref<Engine::TextMesh> Text; // the level number
};

} // namespace Quarn
