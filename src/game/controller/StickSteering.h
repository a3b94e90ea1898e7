#pragma once

namespace Kernel {
class Event;
class EventDispatcher;
} // namespace Kernel

namespace Quarn {

class GameBaseController;

// The joystick steers the digger: a touch sets it running, a move turns it (the first one is the
// first-time drag hint done), a release stops it. It hears the stick's events on the game's
// dispatcher from Listen until Stop.
class StickSteering {
public:
    // Steers the digger of `game`, which owns the steering.
    explicit StickSteering(GameBaseController& game) : game(game) {}
    ~StickSteering();
    StickSteering(const StickSteering&) = delete;
    StickSteering& operator=(const StickSteering&) = delete;

    // Starts hearing the stick's events on `events`; nothing when it is null.
    void Listen(Kernel::EventDispatcher* events);
    // Stops hearing them; nothing when it does not.
    void Stop();

private:
    void OnStart(Kernel::Event* e);
    void OnMove(Kernel::Event* e);
    void OnEnd(Kernel::Event* e);

    GameBaseController& game;
    Kernel::EventDispatcher* events = nullptr; // where the handlers are
};

} // namespace Quarn
