#pragma once

#include <cstdint>

namespace Engine {

// The game's seeded random generators. Seed them for tests and simulations.
class Random {
public:
    // Where a draw comes from. Most draws share the main stream; loot has one of its own, so what
    // a dug-out hole gives does not shift with how many grains bounced or which way a worker
    // turned before it.
    enum class Stream { Main, Loot };

    // Seeds every stream: the main one from `seed` itself, the others from it and their number.
    static void InitState(uint64_t seed);
    // Starts `stream` over from the seed and `salt`. The same salt gives the same draws in every
    // run from the same seed, whatever the other streams did in between.
    static void Restart(Stream stream, uint64_t salt);
    // A value in [0, 1]; both ends can come out (24-bit resolution).
    static float Value(Stream stream = Stream::Main);
    // A float in [min, max]; both ends possible.
    static float Range(float min, float max, Stream stream = Stream::Main);
    // An integer in [min, max): the upper end never comes out (min when max <= min).
    static int Range(int min, int max, Stream stream = Stream::Main);
    // A raw 32-bit draw.
    static uint32_t NextUInt(Stream stream = Stream::Main);
};

} // namespace Engine
