#pragma once

#include "game/drops/Entity.h"

namespace Quarn {

// A sand model that flies from a sand building into the player in 0.4 seconds, then hides.
class FollowItem : public Engine::ComponentT<FollowItem, Entity> {
public:
    // Share of the flight covered per second.
    static constexpr float SPEED = 2.5f;
    // The flight ends this high above the player's feet.
    static constexpr float TARGET_HEIGHT = 0.5f;

    // Takes the data and starts the flight at its position, at 1.5 times the size.
    void OnShow(const Framework::EntityPayload& userData) override;
    // One frame of the flight toward where the player is now.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Share of the flight done, 0 to 1.
    float GetPercent() const { return percent; }

private:
    float percent = 0;            // share of the flight done
    bool hasTarget = false;       // flies to target, not to the player
    Engine::Vector3 target{0.0f}; // the fixed end of the flight
};

} // namespace Quarn
