#pragma once

namespace Game {

// A small strip under the top bar saying "progress can't be saved" for as long as a save
// file can't be written (disk full, read-only, a folder in the way). The saves keep retrying
// every frame; the first write that succeeds takes the strip away.
class SaveFailureNotice {
public:
    // Shows or hides the strip; costs nothing when the state does not change.
    static void Follow(bool writesFailing);
    // True while the strip is on screen.
    static bool IsShown();

    // The strip's text.
    static constexpr const char* TEXT = "progress can't be saved";
};

} // namespace Game
