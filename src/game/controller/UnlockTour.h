#pragma once

#include "engine/core/Math.h"
#include "game/controller/QuarnGameStatus.h"
#include "kernel/counter/Counter.h"

#include <cstdint>
#include <vector>

namespace Kernel {
class Event;
}

namespace Quarn {

class BuildScript;
class GameBaseController;

// The unlock tour, a job of the controller: after a level-up the camera travels to each
// building the new level unlocks, holds there a second while its lock comes off, and comes
// back to the digger.
class UnlockTour {
public:
    // A camera focus travel takes this long, unless that is slower than the camera speed.
    static constexpr float FOCUS_TRAVEL_TIME = 1.5f;

    // The tour of `game`'s world, which owns the tour.
    explicit UnlockTour(GameBaseController& game) : game(game) {}

    // The level went up: the buildings it unlocks are toured, if there are any.
    void OnLevelUp(Kernel::Event* e);
    // The world was built at `level`: only later levels tour anything.
    void OnWorldBuilt(int32_t level) { tourLevel = level; }
    // One frame of a travel (the FOCUS_TO_* statuses).
    void UpdateFocus(float delta);
    // One frame of the hold at a building (FOCUS_TO_BUILD_COMPLETE).
    void UpdateFocusHold(float delta);
    // The camera travels to the first building still to be shown.
    void StartFocusBuild();
    // The camera travels back to the player.
    void StartFocusPlayer();
    // The camera travels to `point` and holds there.
    void TestFocusPoint(const Engine::Vector3& point);
    // Buildings still to be shown, first the one in view.
    const std::vector<BuildScript*>& GetUnlockBuilds() const { return unlockBuilds; }
    // The point the camera looks at during a tour.
    const Engine::Vector3& GetFocusPos() const { return focusPos; }

private:
    void StartFocus(const Engine::Vector3& target, QuarnGameStatus status);
    Engine::Vector3 FocusTarget() const;

    GameBaseController& game;
    std::vector<BuildScript*> unlockBuilds;     // still to show after a level-up
    Kernel::Counter focusCounter{1};            // one-second hold at a building
    Engine::Vector3 focusPos{0.0f};             // camera focus point
    Engine::Vector3 focusTargetPos{0.0f};       // target of a point focus
    Engine::Vector3 cameraFocusDirection{0.0f}; // unit direction of the travel
    float cameraFocusSpeed = 0;                 // focus travel speed
    int32_t tourLevel = 0;                      // level of the last tour (or of the world build)
};

} // namespace Quarn
