#pragma once

#include "app/GameOptions.h"
#include "bot/AutoPlayer.h"
#include "engine/input/InputScript.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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
    void StartFramework();
    // Called before every frame; false ends the run.
    bool OnFrame(float delta);
    // The first load error of the boot chain, if any (shown on the loading screen).
    std::optional<std::string> FindBootError() const;
    // The first world is built and playable (the loading mask has gone).
    bool IsWorldRunning() const;
    // What the bot has done, for the state dump.
    nlohmann::ordered_json BotSummary() const;

    GameOptions m_Options;
    Engine::InputScript m_Script;
    bool m_HasScript = false;
    std::unique_ptr<Bot::AutoPlayer> m_Bot; // with --autoplay
    double m_Time = 0;
    std::optional<double> m_WorldStartTime;
    std::string m_BootError;
};

} // namespace Game
