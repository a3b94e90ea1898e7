#pragma once

namespace Framework {
class EntityComponent;
}
namespace Kernel {
class ScenePoolManager;
}

namespace Quarn {

class DropRouter;

// The pools of what play shows and takes back again and again (drops, puffs of dust and smoke,
// floating gains, price labels), filled at world build with as many as a world shows at once:
// a frame in play then makes no scene object and no entity.
class PlayPools {
public:
    // Dust puffs out at once: one a dig stroke of each character, each lasting a second.
    static constexpr int DIG_DUST = 24;
    // Smoke puffs of struck holes and opened buildings out at once.
    static constexpr int SMOKE = 24;
    // Floating gain texts out at once.
    static constexpr int HUD_TEXTS = 16;
    // Price labels over platforms out at once (those around the player, some shrinking away).
    static constexpr int PRICE_LABELS = 8;

    // Fills the scene pools of `pools` and, through `drops`, the drop pools of `entities`.
    static void Fill(Kernel::ScenePoolManager& pools, Framework::EntityComponent* entities,
                     DropRouter& drops);
};

} // namespace Quarn
