#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// The argument reader every program of the game shares: `--help` explains each option,
// `--version` prints the version and the commit, a bad argument is named on standard error
// with a pointer to --help, and exits with 2.
class CommandLine {
public:
    // Exit code for a bad argument.
    static constexpr int BAD_ARGUMENTS = 2;

    CommandLine(std::string program, std::string description);

    CLI::App& App() { return m_App; }
    // Reads the arguments (with the program name first). The exit code when the program is
    // done already (0 after --help or --version, BAD_ARGUMENTS after a mistake, with the help
    // or message printed); nothing when it should go on.
    std::optional<int> Parse(int argc, const char* const* argv);
    // The same for arguments without the program name; nothing printed. `error` gets the
    // message of a mistake; `help` and `version` say which of them was asked for.
    struct Outcome {
        bool ok = false;
        bool help = false;
        bool version = false;
        std::string error;
    };
    Outcome ParseQuietly(const std::vector<std::string>& args);

    // "PROGRAM VERSION (commit COMMIT)".
    static std::string VersionLine(const std::string& program);
    // The project's version, "0.1.0".
    static const char* Version();

private:
    CLI::App m_App;
};

// A check for options that take a path: a value that looks like an option ("--help") is refused,
// so a mistyped command line never writes a file of that name.
const CLI::Validator& PathValue();

} // namespace Game
