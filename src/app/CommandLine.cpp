#include "app/CommandLine.h"

#include "QuarnCommit.h"

#include <algorithm>
#include <iostream>

namespace Game {

CommandLine::CommandLine(std::string program, std::string description)
    : m_App(std::move(description), program) {
    m_App.set_version_flag("--version", VersionLine(program), "Print the version and the commit, then exit");
    m_App.set_help_flag("-h,--help", "Print this help, then exit");
    m_App.get_formatter()->column_width(34);
}

const char* CommandLine::Version() {
    return QUARN_VERSION;
}

std::string CommandLine::VersionLine(const std::string& program) {
    return program + " " + QUARN_VERSION + " (commit " + QUARN_COMMIT + ")";
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    try {
        m_App.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Every subcommand's options too: one --help explains the whole program.
        std::cout << m_App.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& error) {
        // --version arrive as "errors" with exit code 0.
        const int code = m_App.exit(error);
        return code == 0 ? 0 : BAD_ARGUMENTS;
    }
    return std::nullopt;
}

CommandLine::Outcome CommandLine::ParseQuietly(const std::vector<std::string>& args) {
    Outcome outcome;
    // CLI11 takes a vector of arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        m_App.parse(reversed);
        outcome.ok = true;
    } catch (const CLI::CallForHelp&) {
        outcome.help = true;
    } catch (const CLI::CallForAllHelp&) {
        outcome.help = true;
    } catch (const CLI::CallForVersion&) {
        outcome.version = true;
    } catch (const CLI::ParseError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

const CLI::Validator& PathValue() {
    static const CLI::Validator check(
        [](std::string& text) -> std::string {
            if (!text.empty() && text[0] == '-') {
                return "'" + text + "' looks like an option, not a path (write ./" + text +
                       " for such a file)";
            }
            return {};
        },
        "", "path");
    return check;
}

} // namespace Game
