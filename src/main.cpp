// quarn: the game's one program.
#include "app/GameOptions.h"
#include "app/QuarnApp.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Game::GameOptions> options = Game::ParseGameOptions(args, &error);
    if (!options) {
        std::cerr << "quarn: " << error << "\n" << Game::GameOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Game::GameOptions::Usage();
        return 0;
    }
    // On the heap: in the browser the game's frames run after main's stack has been unwound.
    auto app = std::make_unique<Game::QuarnApp>(*options);
    return app->Run();
}
