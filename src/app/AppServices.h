#pragma once

namespace Quarn {
class WorldDataManager;
}

namespace Game {

class QuarnContext;

// What the program (QuarnApp) fetches once and hands to the parts of the app it makes: the
// game's context (its controller, map and dispatcher come with its Init, when the game starts)
// and the worlds' layouts. The save and the scene pools are reached through the context's
// services, which look them up when asked (tests replace them between steps).
struct AppServices {
    QuarnContext& game;
    Quarn::WorldDataManager& layouts;
};

} // namespace Game
