#pragma once

#include <string>

namespace Game {

// What the player sees when the game can't start (a table, template, layout or scene failed
// to load): a dark screen with the reason, drawn by plain widgets so that it works even when
// the game's own forms are what failed.
class BootErrorScreen {
public:
    // Shows (or updates) the screen with `message`.
    static void Show(const std::string& message);
    // The text on the screen; empty when it is not shown.
    static std::string GetMessage();
};

} // namespace Game
