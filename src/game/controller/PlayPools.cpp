#include "game/controller/PlayPools.h"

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
    const std::pair<const char*, int> scene[] = {{BaseCharacter::DIG_DUST_POOL, DIG_DUST},
                                                 {HoleScript::SMOKE_POOL, SMOKE},
                                                 {Hud::POOL_NAME, HUD_TEXTS},
                                                 {PlatformScript::COST_ITEM_POOL, PRICE_LABELS}};
    for (const auto& [name, count] : scene) {
        if (Kernel::ScenePool* pool = pools.GetPool(name)) {
            pool->Warm(count);
        }
    }
    if (entities) {
        drops.Reserve(*entities);
    }
}

} // namespace Quarn
