#include "game/buildings/OpenBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kernel/pool/ScenePoolManager.h"

namespace Quarn {

namespace {

// The hole's smoke ring, four times round the opened spot: it rings the new ground and leaves
// it in view. The pool is shared with the holes, so the puffs keep their authored size.
constexpr const char* BURST_POOL = "EffectHoleSmoke";
constexpr float BURST_TIME = 1.0f;
constexpr float BURST_SPREAD = 1.4f;

} // namespace

void ShowOpenBurst(Kernel::ScenePoolManager& pools, const Engine::Vector3& at) {
    static constexpr float OFFSETS[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& o : OFFSETS) {
        Engine::GameObject* burst = pools.Alloc(BURST_POOL);
        if (!burst) {
            return;
        }
        burst->GetTransform()->SetPosition({at.x + o[0] * BURST_SPREAD, 0.0f, at.z + o[1] * BURST_SPREAD});
        burst->GetOrAddComponent<Kernel::ScenePoolManager::DelayBackPool>()->Reset(BURST_TIME, BURST_POOL);
    }
}

} // namespace Quarn
