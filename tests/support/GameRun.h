#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace QuarnTest {

// One run of the real quarn program, headless, with its own data folder: what it printed,
// logged and dumped. Integration tests boot the whole game this way.
struct GameRun {
    int exitCode = -1;
    std::string log;      // the --log file
    std::string errors;   // standard error
    nlohmann::json state; // the --dump-state file (null when none was written)

    // The log lines, in order.
    std::vector<std::string> LogLines() const;
    // The index of the first log line containing `part` at or after `from`; -1 when none.
    int FindLine(const std::string& part, int from = 0) const;
};

// What a shell command printed (standard output and error together) and its exit code.
struct CommandResult {
    int exitCode = -1;
    std::string out;
};
// Runs `command` through the shell, its standard error joined to its output.
CommandResult RunCommand(const std::string& command);

// Runs build/<tool> with `args` and returns what it printed on standard output.
std::string RunTool(const std::string& tool, const std::vector<std::string>& args);

// Writes `save` as the encrypted save `file` (user.data, world1.data, ...) in `dataDir`, with
// quarn-save write; false when the tool refused it.
bool WriteSaveJson(const TempFolder& dataDir, const std::string& file, const nlohmann::json& save);

// Runs build/quarn --headless with `args`, the data folder `dataDir`, a log and a state dump.
GameRun RunGame(const TempFolder& dataDir, const std::vector<std::string>& args);

// Starts build/quarn --headless with `args` on the data folder `dataDir` and returns at once
// with the child's process id; its output goes nowhere. For tests that kill the game.
int StartGame(const TempFolder& dataDir, const std::vector<std::string>& args);

// The decrypted JSON of a save file (through quarn-save), or null when the file is missing; a
// file that can't be read fails the calling test.
nlohmann::json ReadSave(const std::filesystem::path& file);

// True when a dumped viewport point ([x, y], shares of the screen) lies inside the screen.
bool InsideScreen(const nlohmann::json& viewport);

} // namespace QuarnTest
