#include "game/holes/PuffBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace Quarn {

namespace {

constexpr const char* COLOR = "_Color";

} // namespace

// Leaves out puffs, learned and elapsed, because the recorded references point at the original's
// children.
PuffBurst::PuffBurst(const PuffBurst& other)
    : Engine::ComponentT<PuffBurst>(other), life(other.life), startScale(other.startScale),
      endScale(other.endScale), rise(other.rise) {}

void PuffBurst::OnEnable() {
    // Learning again on a later show would take the swollen, raised quads for the authored ones.
    if (!learned) {
        Learn();
    }
    elapsed = 0;
    Apply(0);
}

void PuffBurst::Learn() {
    learned = true;
    Engine::Transform* self = GetTransform();
    for (size_t i = 0; i < self->GetChildCount(); ++i) {
        Engine::Transform* child = self->GetChild(i);
        Puff puff;
        puff.transform = child;
        puff.position = child->GetLocalPosition();
        puff.scale = child->GetLocalScale();
        if (auto* renderer = child->GetGameObject()->GetComponent<Engine::MeshRenderer>()) {
            puff.renderer = renderer;
            if (const Engine::MaterialPtr& material = renderer->GetSharedMaterial()) {
                puff.color = material->GetColor(COLOR);
            }
        }
        puffs.push_back(puff);
    }
}

void PuffBurst::Update() {
    if (elapsed >= life) {
        return;
    }
    elapsed += Engine::Time::GetDeltaTime();
    Apply(life > 0 ? std::min(elapsed / life, 1.0f) : 1.0f);
}

void PuffBurst::Apply(float t) {
    // Fast out, slow settle: the puff bursts, then lingers while it fades.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    const float size = startScale + (endScale - startScale) * grow;
    const float fade = (1.0f - t) * (1.0f - t);
    for (Puff& puff : puffs) {
        if (Engine::Transform* transform = puff.transform.Get()) {
            transform->SetLocalPosition(puff.position + Engine::Vector3(0.0f, rise * grow, 0.0f));
            transform->SetLocalScale(puff.scale * size);
        }
        if (Engine::MeshRenderer* renderer = puff.renderer.Get()) {
            puff.block = renderer->GetPropertyBlock();
            puff.block.SetColor(COLOR, {puff.color.r, puff.color.g, puff.color.b, puff.color.a * fade});
            renderer->SetPropertyBlock(puff.block);
        }
    }
}

} // namespace Quarn
