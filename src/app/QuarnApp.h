#pragma once

#include "app/AppServices.h"
#include "app/GameOptions.h"
#include "bot/AutoPlayer.h"
#include "engine/core/Ref.h"
#include "engine/input/InputScript.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine {
class Application;
}
namespace Quarn {
class InputJoystick;
}

namespace Game {

// The quarn program: sets up logging, the data folder, the window (or the headless stand-in)
// and the framework, runs the boot chain and the game, and writes what was asked for on exit.
class QuarnApp {
public:
    explicit QuarnApp(GameOptions options);

    // Runs the game; returns the exit status (0 fine, 1 the game could not start).
    int Run();

    // Where saves go when --data-dir is not given: the per-user data folder.
    static std::string DefaultDataDir();
    // What the game plays when neither --assets nor --package is given, for the program at
    // `programPath`: the pack installed beside it (../share/quarn/Game.pack), else the assets of
    // the checkout it was built in, else a Game.pack in its own folder. Sets one of the two.
    struct DefaultAssets {
        std::string assetsDir;
        std::string packageFile;
    };
    static DefaultAssets FindDefaultAssets(const std::filesystem::path& programPath,
                                           const std::filesystem::path& checkoutAssets);

private:
    bool SetUp();
    // The game's icon on the window (a window of its own only).
    void SetWindowIcon(Engine::Application& application);
    void StartFramework();
    // Called before every frame; false ends the run.
    bool OnFrame(float delta);
    // The first load error of the boot chain, if any (shown on the loading screen).
    std::optional<std::string> FindBootError() const;
    // The first world is built and playable (the loading mask has gone).
    bool IsWorldRunning() const;
    // What the bot has done, for the state dump.
    nlohmann::ordered_json BotSummary() const;
    // The bot's summary and the steady frames' allocations, for the state dump.
    nlohmann::ordered_json Summary() const;

    GameOptions m_Options;
    AppServices m_Services; // fetched once, handed to the procedures, the bot and the dump
    Engine::InputScript m_Script;
    Engine::Ref<Quarn::InputJoystick> m_Stick; // the stick the script's entries press
    bool m_HasScript = false;
    std::unique_ptr<Bot::AutoPlayer> m_Bot; // with --autoplay
    double m_Time = 0;
    std::optional<double> m_WorldStartTime;
    // Allocations of the game's thread from STEADY_AFTER seconds of the running world on, and
    // the whole frames they were counted over.
    std::optional<uint64_t> m_SteadyStart;
    uint64_t m_SteadyAllocations = 0;
    uint64_t m_SteadyJoinStart = 0;       // set-aside allocations (joined meshes) when counting began
    uint64_t m_SteadyJoinAllocations = 0; // of m_SteadyAllocations, those joining meshes
    int64_t m_SteadyFrames = 0;
    // Times the UI's draw list was laid out from scratch over those frames, from what it was then.
    uint64_t m_SteadyUiStart = 0;
    uint64_t m_SteadyUiRebuilds = 0;
    // Seconds a world runs before its frames must stop allocating (pools and caches filled).
    static constexpr double STEADY_AFTER = 2.0;
    void CountSteadyAllocations();
    std::string m_BootError;
};

} // namespace Game
