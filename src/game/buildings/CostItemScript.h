#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/TextMesh.h"

#include <cstdint>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The price tag over a building for sale: what is still owed and the icon of what it is
// paid in (gold or sand).
class CostItemScript : public Engine::ComponentT<CostItemScript> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    // Shows `value` in the short K/M/B form.
    void SetPrice(int64_t value);
    // Shows the gold icon for item 1 and the sand icon for item 2 (neither for others).
    void SetItemId(int32_t id);

    Engine::Ref<Engine::TextMesh> TextPro; // the price text
    Engine::Ref<Engine::GameObject> Item1; // gold icon
    Engine::Ref<Engine::GameObject> Item2; // sand icon
    Engine::Ref<Engine::TextMesh> Text;    // authored caption, left as it is
    Engine::Ref<Engine::TextMesh> Text2;   // authored caption, left as it is
};

} // namespace Quarn
