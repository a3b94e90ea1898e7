#pragma once

namespace Game {

// A small strip under the top bar about the saves. While a save file can't be written (disk
// full, read-only, a folder in the way) it says "progress can't be saved"; the saves keep
// retrying every frame and the first write that succeeds takes the strip away. When a save
// was found unreadable or holding values the game can't use, it says so once, for a few
// seconds, with where the copy of it went.
class SaveFailureNotice {
public:
    // Shows or hides the strip; costs nothing when the state does not change.
    static void Follow(bool writesFailing, float delta);
    // Tells the player, once a run, that a save could not be read and a copy was kept.
    static void TellKeptAside();
    // True while the strip is on screen.
    static bool IsShown();
    // True once the player was told of a save kept aside in this run.
    static bool WasKeptAsideTold();

    // The strip's texts when the dictionary has none (keys WRITE_KEY and KEPT_ASIDE_KEY).
    static constexpr const char* TEXT = "progress can't be saved";
    static constexpr const char* KEPT_ASIDE_TEXT = "your save could not be read;\na copy of it was kept";
    static constexpr const char* WRITE_KEY = "Save.CantBeSaved";
    static constexpr const char* KEPT_ASIDE_KEY = "Save.KeptAside";
    // How long the kept-aside text stays, in seconds of play.
    static constexpr float KEPT_ASIDE_SECONDS = 8.0f;
};

} // namespace Game
