#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {
class GameContext;
}

namespace Game::Bot {

// What a player sees on screen, gathered once per decision: the digger, the holes, the drops on
// the ground, the price labels of what can be bought, the zones of finished buildings and the top
// bar's numbers. Read from the scene the way the state dump reads it; nothing here acts.
struct BotView {
    struct Hole {
        Engine::Vector3 pos{0, 0, 0};
        bool diggable = false; // shown on open ground with dig points left
        bool glowing = false;  // the light that marks a hole still holding its first reward
    };
    struct Drop {
        Engine::Vector3 pos{0, 0, 0};
        int32_t itemId = 0;
        bool onGround = false;
        bool flying = false; // already drawn to a character
    };
    // Something with a price label: an open-able platform or an unfinished building.
    struct Offer {
        Engine::Vector3 standPos{0, 0, 0}; // where the player pays by standing
        int32_t priceItem = 0;             // 1 gold, 2 sand
        int32_t price = 0;
        int32_t paid = 0;
        bool building = false;
        bool locked = false; // above the player's level
        int32_t type = -1;   // the building type (-1 for a platform)
        int32_t index = 0;   // the platform's or building's index
        int32_t Left() const { return price - paid; }
    };
    // A treasure chest standing on open ground, not yet opened.
    struct Chest {
        Engine::Vector3 pos{0, 0, 0};
        int32_t uid = 0;    // the key its world's save keeps the opening under
        bool shown = false; // its platform is open and it is still shut
    };
    // The action zone of a finished building.
    struct Zone {
        Engine::Vector3 pos{0, 0, 0};
        int32_t type = 0;     // the building type
        int32_t sand = -1;    // what a storage or generator holds (-1: it holds none)
        int32_t capacity = 0; // its capacity
        int32_t index = 0;
    };

    bool running = false; // the game runs and the digger takes the stick
    std::string status;
    Engine::Vector3 playerPos{0, 0, 0};
    Engine::Vector3 playerForward{0, 0, 1};
    bool digging = false;
    float digReach = 0;    // the digger's reach, units
    float pickupReach = 0; // the pickup radius, units
    int32_t gold = 0, sand = 0, level = 0, exp = 0, world = 0;
    int32_t platformsOpen = 0, platformsTotal = 0, buildingsOpen = 0, buildingsTotal = 0, workers = 0;
    int32_t upgradesBought = 0;
    std::vector<Hole> holes;
    std::vector<Drop> drops;
    std::vector<Offer> offers;
    std::vector<Zone> zones;
    std::vector<Chest> chests;
    std::vector<std::string> forms; // asset names of the open forms

    // Reads the scene of `game`; vectors keep their storage between reads.
    void Read(const Quarn::GameContext& game);
    // Reads only the digger and the counters (every frame).
    void ReadQuick(const Quarn::GameContext& game);
    bool HasForm(const std::string& assetNamePart) const;
    // Every platform and building of this world is open.
    bool WorldComplete() const { return platformsOpen == platformsTotal && buildingsOpen == buildingsTotal; }
};

} // namespace Game::Bot
