#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class MeshRenderer;
}

namespace Quarn {

// Shows which shovel the digger holds: the gold, the silver (bigger) or the normal one.
class ChangeShovelComponent : public Engine::ComponentT<ChangeShovelComponent> {
public:
    bool WantsFrameCalls() const override { return false; }
    // Remembers the shovel's authored scale.
    void Start() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // Gold material for 101, silver material and silverScale for 102, else the normal look.
    void Change(int32_t itemId);
    // The scale captured at start.
    const Engine::Vector3& GetOriginalScale() const { return originalScale; }

    Engine::MaterialPtr GoldMaterial;                 // shovel of the gold power-up
    Engine::MaterialPtr SilverMaterial;               // shovel of the silver power-up
    Engine::MaterialPtr NormalMaterial;               // the everyday shovel
    Engine::Ref<Engine::MeshRenderer> MeshRenderer;   // the shovel's renderer
    Engine::Vector3 silverScale{30.0f, 30.0f, 40.0f}; // local scale of the silver shovel

private:
    Engine::Vector3 originalScale{1.0f}; // the renderer's local scale at start
    bool started = false;
};

} // namespace Quarn
