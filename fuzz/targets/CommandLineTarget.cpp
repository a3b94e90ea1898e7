// The game's command line: the input split at zero bytes into arguments.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "app/GameOptions.h"

#include <string>
#include <vector>

int QuarnFuzz::FuzzCommandLine(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    std::string error;
    Game::ParseGameOptions(args, &error);
    return 0;
}
