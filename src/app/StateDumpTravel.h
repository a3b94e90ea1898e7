#pragma once

#include <nlohmann/json.hpp>

namespace Quarn {
class GameBaseController;
}

namespace Game {

// The parts of the state dump about chests, boats and their two forms.
class StateDumpTravel {
public:
    // Every chest of the loaded world: its save key, whether it has been opened, whether it shows.
    static nlohmann::ordered_json CollectTreasures(const Quarn::GameBaseController& controller);
    // The boat ride: where the boarding jump and the drive are, and the worlds it joins.
    static nlohmann::ordered_json CollectBoatRide(const Quarn::GameBaseController& controller);
    // The open alert form's question and the treasure form's item, each null when closed.
    static nlohmann::ordered_json CollectAlert();
    static nlohmann::ordered_json CollectTreasureForm();
    // The first-time hint shown (null when none): which, whether its point is on screen, where
    // its card stands (0 to 1 from the lower left) and the way its arrow points.
    static nlohmann::ordered_json CollectHint();
};

} // namespace Game
