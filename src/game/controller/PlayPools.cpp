#include "game/controller/PlayPools.h"

#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSystem.h"
#include "game/buildings/PlatformScript.h"
#include "game/characters/BaseCharacter.h"
#include "game/controller/DropRouter.h"
#include "game/drops/Hud.h"
#include "game/holes/HoleScript.h"
#include "kernel/pool/ScenePoolManager.h"

namespace Quarn {

void PlayPools::Update(float delta, Kernel::ScenePoolManager& pools, Framework::EntityComponent* entities,
                       DropRouter& drops) {
    if (due < 0) {
        return;
    }
    due -= delta;
    if (due < 0) {
        Fill(pools, entities, drops);
    }
}

void PlayPools::Fill(Kernel::ScenePoolManager& pools, Framework::EntityComponent* entities,
                     DropRouter& drops) {
    // Puffs go back to their pool on a timer their users add to them: warmed with it.
    auto timed = [](Engine::GameObject* obj) {
        obj->GetOrAddComponent<Kernel::ScenePoolManager::DelayBackPool>();
    };
    struct Scene {
        const char* name;
        int count;
        void (*prepare)(Engine::GameObject*);
    };
    const Scene scene[] = {{BaseCharacter::DIG_DUST_POOL, DIG_DUST, timed},
                           {HoleScript::SMOKE_POOL, SMOKE, timed},
                           {Hud::POOL_NAME, HUD_TEXTS, nullptr},
                           {PlatformScript::COST_ITEM_POOL, PRICE_LABELS, nullptr}};
    for (const Scene& s : scene) {
        if (Kernel::ScenePool* pool = pools.GetPool(s.name)) {
            pool->Warm(s.count, s.prepare);
        }
    }
    Engine::TweenSystem::Get().Reserve(TWEENS);
    for (size_t bytes = Engine::TweenPool::STEP; bytes <= TWEEN_BLOCK_LARGEST;
         bytes += Engine::TweenPool::STEP) {
        Engine::TweenPool::Get().Reserve(bytes, TWEEN_BLOCKS);
    }
    if (entities) {
        drops.Reserve(*entities);
    }
}

} // namespace Quarn
