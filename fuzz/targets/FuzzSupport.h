#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every harness shares: quiet logs, and the input split into a selector byte and a body.
namespace QuarnFuzz {

// Turns the console log off once; findings are crashes, not warnings.
inline void Quiet() {
    static const bool done = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

// The shipped asset folder.
inline std::string AssetRoot() {
    return std::string(QUARN_SOURCE_DIR) + "/assets";
}

// The first byte picks a variant of the harness; the rest is the file.
struct Input {
    uint8_t selector = 0;
    std::string text;
    std::vector<uint8_t> bytes;
};

inline Input Split(const uint8_t* data, size_t size) {
    Input in;
    if (size > 0) {
        in.selector = data[0];
        in.bytes.assign(data + 1, data + size);
        in.text.assign(in.bytes.begin(), in.bytes.end());
    }
    return in;
}

} // namespace QuarnFuzz
