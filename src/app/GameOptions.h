#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// What the quarn command line asked for.
struct GameOptions {
    std::string assetsDir;   // folder holding Game/; empty: the pack or the assets the game finds itself
    std::string dataDir;     // saves and settings; empty: the per-user folder
    std::string packageFile; // the asset pack (Game.pack); set: package mode instead of loose files
    int width = 540;
    int height = 1140;
    bool sizeGiven = false;
    bool fullscreen = false;
    std::optional<uint64_t> seed;
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    std::string dumpStateFile;
    std::string screenshotFile;
    std::string textBoxesFile; // with a screenshot: where its texts lie, as JSON
    std::string logFile;
    Engine::LogLevel logLevel = Engine::LogLevel::Warning; // what reaches the console
    std::string language;    // set: the interface language, kept in the settings
    bool autoplay = false;   // a bot plays through the joystick and the forms
    std::string economyFile; // CSV of the economy every 10 s of game time
    bool help = false;
    bool version = false;

    // The text printed by --help: every option, explained.
    static std::string Help();
};

// The environment variable that sets the console's log level when --log-level is not given.
inline constexpr const char* LOG_LEVEL_VARIABLE = "QUARN_LOG_LEVEL";

// Reads the arguments (without the program name). On a bad argument returns nothing and sets
// `error` to a message naming it. `logLevelVariable` is the environment's QUARN_LOG_LEVEL (null
// when unset).
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error,
                                            const char* logLevelVariable = nullptr);

// "debug", "info", "warning", "error" (any case); nothing for another word.
std::optional<Engine::LogLevel> ParseLogLevel(const std::string& text);

} // namespace Game
