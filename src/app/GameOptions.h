#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// What the quarn command line asked for.
struct GameOptions {
    std::string assetsDir;   // folder holding Game/; empty: the repository's assets/
    std::string dataDir;     // saves and settings; empty: the per-user folder
    std::string packageFile; // the asset pack (Game.pack); set: package mode instead of loose files
    int width = 540;
    int height = 1140;
    bool sizeGiven = false;
    std::optional<uint64_t> seed;
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    std::string dumpStateFile;
    std::string screenshotFile;
    std::string logFile;
    bool autoplay = false;   // a bot plays through the joystick and the forms
    std::string economyFile; // CSV of the economy every 10 s of game time
    bool help = false;

    // The usage text printed by --help and after a bad argument.
    static const char* Usage();
};

// Reads the arguments (without the program name). On a bad argument returns nothing and sets
// `error` to a message naming it.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error);

} // namespace Game
