#pragma once

#include <cstdint>

namespace Engine {

// The step the engine's running hashes take for every eight bytes (ContentHash over a file's
// bytes, GraphicHash over what a graphic draws): the word folded in and multiplied, then the
// high bits fed back into the low ones, which a multiplication alone never reaches.
class HashMix {
public:
    static constexpr uint64_t Word(uint64_t hash, uint64_t word, uint64_t multiplier) {
        hash = (hash ^ word) * multiplier;
        return hash ^ (hash >> 29);
    }
};

} // namespace Engine
