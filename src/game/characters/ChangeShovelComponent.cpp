/*
 * Swaps the material and scale of the shovel's renderer by item id, keeping the authored scale so
 * that the normal look can come back.
 */
#include "game/characters/ChangeShovelComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Quarn {

void ChangeShovelComponent::Start() {
    // Only the first run may capture: after Change(102) a second one would take silverScale for
    // the authored scale.
    if (started) {
        return;
    }
    started = true;
    if (Engine::MeshRenderer* renderer = MeshRenderer.Get()) {
        originalScale = renderer->GetTransform()->GetLocalScale();
    }
}

void ChangeShovelComponent::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(MeshRenderer);
}

void ChangeShovelComponent::Change(int32_t itemId) {
    Engine::MeshRenderer* renderer = MeshRenderer.Get();
    if (!renderer) {
        return;
    }
    // A power-up can start before the first frame of the digger; keep the authored scale.
    Start();
    const Engine::MaterialPtr& material =
        itemId == 102 ? SilverMaterial : (itemId == 101 ? GoldMaterial : NormalMaterial);
    // Without a material for this id the current one stays, while the scale is still set.
    if (material) {
        renderer->SetSharedMaterial(material);
    }
    renderer->GetTransform()->SetLocalScale(itemId == 102 ? silverScale : originalScale);
}

} // namespace Quarn
