#pragma once

#include "game/drops/Entity.h"

namespace Quarn {

// A gold model that falls onto the player at a trade post in 0.3 seconds, then hides.
class TradeGoldEntity : public Engine::ComponentT<TradeGoldEntity, Entity> {
public:
    // Seconds of the fall.
    static constexpr float FALL_TIME = 0.3f;

    // Starts 3 above and 0.5 north of the data's position and falls to the ground.
    void OnShow(const Framework::EntityPayload& userData) override;
};

} // namespace Quarn
