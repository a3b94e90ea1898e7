// The --script input file: parsed, then fed through a few seconds of frames.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/input/InputScript.h"

int QuarnFuzz::FuzzInputScript(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    Engine::InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        return 0;
    }
    script.Start();
    for (int frame = 0; frame < 200 && !script.IsFinished(); ++frame) {
        script.Feed(frame * 0.05);
    }
    return 0;
}
