#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Framework {
class ComponentRegistry;
}

namespace Game {

// The designers' tuning values, with the defaults a new settings component starts with.
struct GlobalSettingValues {
    int32_t OpenWorld = 2;                   // worlds whose layouts load at start (1 to OpenWorld)
    float GoldBagOdds = 2.0f;                // percent chance of a coin bag per hole dug out
    float GoldBagDisappearTime = 60.0f;      // seconds a coin bag lies before vanishing
    float GoldShovelOdds = 2.0f;             // percent chance of a gold shovel per hole dug out
    float GoldShovelDisappearTime = 30.0f;   // seconds a gold shovel lies before vanishing
    float GoldShovelDuration = 60.0f;        // seconds a picked-up gold shovel lasts
    float SilverShovelOdds = 2.0f;           // percent chance of a silver shovel per hole dug out
    float SilverShovelDisappearTime = 30.0f; // seconds a silver shovel lies before vanishing
    float SilverShovelDuration = 60.0f;      // seconds a picked-up silver shovel lasts
    float MoveSpeed = 2.0f;                  // the player's speed, units per second
    float DigDistanceSqr = 3.0f;             // square of the player's dig reach
    float DigActionSpeed = 1.0f;             // speed factor of every character's dig animation
};

// The tuning values as a component placed once in the main scene; the scene file sets them.
// Every reader goes through Instance(); the newest component created is the instance.
class GlobalSetting : public Engine::ComponentT<GlobalSetting>, public GlobalSettingValues {
public:
    GlobalSetting();
    GlobalSetting(const GlobalSetting& other);
    ~GlobalSetting() override;

    // The component in the scene, or null when there is none.
    static GlobalSetting* Instance() { return s_Instance; }
    // The scene's values, or the defaults when there is no component (tools, tests).
    static const GlobalSettingValues& Current();

    // Declares the component and its fields to the scene reader as "GlobalSetting".
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }

private:
    static GlobalSetting* s_Instance;
};

} // namespace Game
