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
// floating gains, price labels), filled with as many as a world shows at once: a frame in play
// then makes no scene object and no entity. A job of the controller: it fills them once a world
// it built has run for FILL_AFTER seconds, when the loading mask has gone (the world shows as
// soon as before) and before play gets busy.
class PlayPools {
public:
    // Seconds of running play after a world build before the pools are filled.
    static constexpr float FILL_AFTER = 1.0f;
    // Dust puffs out at once: one a dig stroke of each character, each lasting a second.
    static constexpr int DIG_DUST = 24;
    // Smoke puffs of struck holes and opened buildings out at once.
    static constexpr int SMOKE = 24;
    // Floating gain texts out at once.
    static constexpr int HUD_TEXTS = 16;
    // Price labels over platforms out at once (those around the player, some shrinking away).
    static constexpr int PRICE_LABELS = 8;
    // Tweens running at once (every character's pop-up text, labels growing and shrinking,
    // closing holes, coins), and the free blocks of each tween size kept for them.
    static constexpr size_t TWEENS = 256;
    static constexpr size_t TWEEN_BLOCKS = 128;
    static constexpr size_t TWEEN_BLOCK_LARGEST = 320;

    // A world was built: its pools are filled once it has run FILL_AFTER seconds.
    void Schedule() { due = FILL_AFTER; }
    // A step of running play of `delta` seconds; fills the pools when they are due.
    void Update(float delta, Kernel::ScenePoolManager& pools, Framework::EntityComponent* entities,
                DropRouter& drops);
    // Fills the scene pools of `pools` and, through `drops`, the drop pools of `entities`.
    static void Fill(Kernel::ScenePoolManager& pools, Framework::EntityComponent* entities,
                     DropRouter& drops);

private:
    float due = -1; // seconds of running play left before the fill; below 0 none is due
};

} // namespace Quarn
