#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Game {

class QuarnContext;
class UserData;

// The game's state as JSON, written by `quarn --dump-state FILE` when the run ends: where the
// boot chain is, the player's progress, and every live object of the loaded world. Tests and
// balancing read it; fields are added over time and never renamed.
class StateDump {
public:
    // The whole state of `game`; `bootError` is the reason the game could not start, when it
    // couldn't.
    static nlohmann::ordered_json Collect(const QuarnContext& game, const std::string& bootError);
    // Collects and writes it, with the members of `extra` added at the end (what the program itself
    // knows, such as the bot's summary); false when the file can't be written.
    static bool Write(const std::string& path, const QuarnContext& game, const std::string& bootError,
                      const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

private:
    static nlohmann::ordered_json CollectUser(const UserData& user);
    static void CollectWorld(nlohmann::ordered_json& out, const QuarnContext& game);
};

} // namespace Game
