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
};

} // namespace Game
