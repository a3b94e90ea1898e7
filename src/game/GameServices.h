#pragma once

namespace Kernel {
class IEventDispatcher;
class Timer;
} // namespace Kernel

namespace Quarn {

// Where the UI and input code find the game-wide event dispatcher and the engine host's
// timer. Kept in one place so the joystick, the forms and their tests all talk to the same
// objects, whoever owns them.
class GameServices {
public:
    // The game-wide dispatcher ("JOYSTICK_*" and the other game events): the context's once
    // it is made.
    static Kernel::IEventDispatcher& Dispatcher();
    // The game's one timer, on the engine host object "KernelEngine".
    static Kernel::Timer& Timer();
    // The timer when the engine host exists already, else null (for clean-ups).
    static Kernel::Timer* FindTimer();
};

} // namespace Quarn
