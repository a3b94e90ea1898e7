#pragma once

#include <cstdint>

namespace Engine {

// The game's one seeded random generator. Seed it for tests and simulations.
class Random {
public:
    static void InitState(uint64_t seed);
    // A value in [0, 1]; both ends can come out (24-bit resolution).
    static float Value();
    // A float in [min, max]; both ends possible.
    static float Range(float min, float max);
    // An integer in [min, max): the upper end never comes out (min when max <= min).
    static int Range(int min, int max);
    // A raw 32-bit draw.
    static uint32_t NextUInt();
};

} // namespace Engine
