// quarn: the game's one program.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        }
    }
    Engine::Log::Info("Quarn starting (headless loop, {} frames)", frames);
    Engine::Runtime::Step(frames, 1.0f / 60.0f);
    Engine::Runtime::Reset();
    Engine::Log::Info("Quarn stopped");
    return 0;
}
