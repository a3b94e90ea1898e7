#pragma once

#include "engine/core/Ref.h"
#include "game/characters/BaseCharacter.h"

#include <array>

namespace Kernel {
class Event;
}

namespace Quarn {

class ChangeShovelComponent;

// The digger the joystick steers. The controller attaches it to the scene's "Man" object,
// drives it with Run, Turn and Idle from the joystick and calls UpdateLogic while the game
// runs; it digs on its own whenever a hole is in reach in front.
class Player : public Engine::ComponentT<Player, BaseCharacter> {
public:
    ~Player() override;
    // The start step: tuning values, sand piles, upgrades, shovel, listeners.
    void Start() override;
    void OnDestroy() override;
    // Moving and turning, then the dig start test.
    void UpdateLogic(float delta) override;
    // Shows the shovel of `itemId` (101 gold, 102 silver, anything else the normal one).
    void ChangeShovel(int32_t itemId);
    // Shows a sand gain on the floating text; gains within two seconds add up.
    void AddSand(int32_t value) override;
    // Shows one sand pile per 10 sand held.
    void OnSandChange(Kernel::Event* e);
    // Re-reads dig power or pickup radius when that upgrade was bought.
    void UpdateHandle(Kernel::Event* e);

private:
    void ReadUpgrade(int32_t type);
    void StopListening();

    Engine::Ref<ChangeShovelComponent> changeShovelComponent; // on the same object
    bool listening = false;                                   // sand and upgrade listeners on
};

} // namespace Quarn
