#pragma once

#include <cstdint>

namespace Quarn {

class BuildData;
class GameBaseController;

// Keeps the run's story in the save (time played, chests found, workers hired; sand and gold
// are counted where they come in) and notices the finish: when a world has every platform and
// building open it is remembered as bought out, and once both worlds are, "FINISH" is raised
// on the game's dispatcher, once for the whole save.
class RunStory {
public:
    // `game` owns the story and hands on the save and the dispatcher through its context.
    explicit RunStory(GameBaseController& game) : game(game) {}

    // Seconds of play are handed to the save in whole steps of this many.
    static constexpr float SAVE_STEP = 10.0f;

    // Every frame of play.
    void Tick(float delta);
    // A building was paid for: a storage brings its workers.
    void OnBuildBought(const BuildData& data);
    // The digger opened a chest.
    void OnChestOpened();
    // After a purchase and after a world is built: is world `worldId` bought out, and is the run?
    void Check(int32_t worldId);

private:
    GameBaseController& game;
    float m_Unsaved = 0; // seconds of play not yet in the save
};

} // namespace Quarn
