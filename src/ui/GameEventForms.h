#pragma once

namespace Kernel {
class Event;
class IEventDispatcher;
} // namespace Kernel

namespace Game {

// The forms' side of the game's news: the game logic raises events (a world loads, a treasure
// was collected, a script asks for a form, both worlds are bought out) and these listeners open and close the
// forms, so nothing below the UI ever calls into a form.
class GameEventForms {
public:
    // Registers the listeners on `dispatcher`; registering again changes nothing. The listeners
    // are plain functions, so they outlive any dispatcher they are on.
    static void Listen(Kernel::IEventDispatcher& dispatcher);

private:
    static void OnLoadingShow(Kernel::Event* e);
    static void OnLoadingHide(Kernel::Event* e);
    static void OnTreasureGot(Kernel::Event* e);
    static void OnOpenForm(Kernel::Event* e);
    static void OnFinish(Kernel::Event* e);
    static void OnJoystickShow(Kernel::Event* e);
};

} // namespace Game
