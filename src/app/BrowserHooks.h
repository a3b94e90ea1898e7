#pragma once

#include <string>

namespace Game {

class QuarnContext;

// What the web page may ask the game (web build only): the state as JSON, the same fields as
// `--dump-state` writes. The page's script calls `quarn_state` through the module.
class BrowserHooks {
public:
    // The game the page asks about; it outlives every call of the page.
    static void SetGame(const QuarnContext& game);
    // The reason the game could not start, reported with the state; empty while it is fine.
    static void SetBootError(const std::string& error);
    // The state as compact JSON text, valid until the next call; "{}" before SetGame.
    static const char* StateJson();
    // Where things are on the screen, as compact JSON text valid until the next call: the
    // screen's and the scene's pixels, the safe area, and the top bar's and the gear's
    // rectangles ([x, y, width, height] in pixels from the bottom left; null when not shown).
    static const char* LayoutJson();
};

} // namespace Game
