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
    // Number of sand piles carried on the model.
    static constexpr int SAND_VIEW_COUNT = 12;
    // Gains closer together than this many seconds add up on the gain text.
    static constexpr float SAND_TEXT_MERGE_TIME = 2.0f;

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
    // The sand pile `i` (0 to 11), or null.
    Engine::GameObject* GetSandView(int i) const;
    // The amount the current gain text shows.
    int32_t GetShowSandCount() const { return showSandCount; }

private:
    void ReadUpgrade(int32_t type);
    void StopListening();

    std::array<Engine::Ref<Engine::GameObject>, SAND_VIEW_COUNT> sandView; // "Soil_01".."Soil_12"
    Engine::Ref<ChangeShovelComponent> changeShovelComponent;              // on the same object
    float prevAddSandTime = 0;                                             // time of the last gain shown
    int32_t showSandCount = 0;                                             // amount on the gain text
    bool listening = false;                                                // sand and upgrade listeners on
};

} // namespace Quarn
