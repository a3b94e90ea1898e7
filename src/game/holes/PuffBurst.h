#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Quarn {

// A short puff of smoke or dust: every child quad swells from a small start, drifts up and
// fades out over `life` seconds, starting again each time the object is shown (pooled effects
// are shown many times). Presentation only: it receives frame calls from the engine.
class PuffBurst : public Engine::ComponentT<PuffBurst> {
public:
    PuffBurst() = default;
    // A copy learns its own puffs when first shown.
    PuffBurst(const PuffBurst& other);

    // Learns the puffs' authored placement the first time; restarts the burst.
    void OnEnable() override;
    // Advances the burst; after its life the puffs stay invisible.
    void Update() override;
    // Seconds into the current burst.
    float GetElapsed() const { return elapsed; }

    float life = 0.8f;       // seconds from start to gone
    float startScale = 0.4f; // size at the start, times the authored size
    float endScale = 1.6f;   // size at the end, times the authored size
    float rise = 0.6f;       // units the puffs drift up over the life

private:
    struct Puff {
        Engine::Ref<Engine::Transform> transform;
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Vector3 position{0.0f};
        Engine::Vector3 scale{1.0f};
        Engine::Color color{1.0f};
        Engine::MaterialPropertyBlock block; // kept, so that fading it allocates nothing
    };
    void Learn();
    void Apply(float t);

    std::vector<Puff> puffs; // the child quads and their authored placement
    bool learned = false;    // puffs were read from the children
    float elapsed = 0;       // seconds into the burst
};

} // namespace Quarn
