#pragma once

#include "game/controller/QuarnGameStatus.h"
#include "kernel/events/EventDispatcher.h"

namespace Quarn {

// Base of the game controller: the status machine, the mode and the pause flag.
class ModeBaseController : public Kernel::EventDispatcher {
public:
    ~ModeBaseController() override = default;
    // The current status.
    QuarnGameStatus GetGameStatus() const { return GameStatus; }
    // Sets the status directly.
    void SetGameStatus(QuarnGameStatus status) { GameStatus = status; }
    // The game mode.
    QuarnGameMode GetMode() const { return Mode; }
    // Sets the game mode.
    void SetMode(QuarnGameMode mode) { Mode = mode; }
    // Freezes the world; the floor is still drawn.
    void Pause() { pause = true; }
    // Unfreezes the world.
    void Resume() { pause = false; }
    // True while paused.
    bool IsPaused() const { return pause; }
    // One frame; empty here, the game controller overrides it.
    virtual void Update(float delta) { (void)delta; }

protected:
    // Assigns the status when it differs from the current one; nothing else happens.
    void SetStatus(QuarnGameStatus newStatus) {
        if (GameStatus != newStatus) {
            GameStatus = newStatus;
        }
    }
    // Hook for status changes; nothing calls it.
    virtual void OnStatusChange(QuarnGameStatus prevStatus, QuarnGameStatus newStatus) {
        (void)prevStatus;
        (void)newStatus;
    }

    bool pause = false;                                 // the world does not advance
    QuarnGameStatus GameStatus = QuarnGameStatus::NONE; // current status
    QuarnGameMode Mode = QuarnGameMode::PVE;            // the one mode
};

} // namespace Quarn
