// quarn: the game's one program.
#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "app/QuarnApp.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Game::GameOptions> options =
        Game::ParseGameOptions(args, &error, std::getenv(Game::LOG_LEVEL_VARIABLE));
    if (!options) {
        std::cerr << "quarn: " << error << "\nRun with --help for more information.\n";
        return Game::CommandLine::BAD_ARGUMENTS;
    }
    if (options->help) {
        std::cout << Game::GameOptions::Help();
        return 0;
    }
    if (options->version) {
        std::cout << Game::CommandLine::VersionLine("quarn") << "\n";
        return 0;
    }
    // On the heap: in the browser the game's frames run after main's stack has been unwound.
    auto app = std::make_unique<Game::QuarnApp>(*options);
    return app->Run();
}
