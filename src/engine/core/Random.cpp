#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937_64& Generator() {
    // Unseeded runs differ from install to install; --seed calls InitState to repeat a run.
    static std::mt19937_64 generator([] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) | device();
    }());
    return generator;
}
constexpr uint64_t VALUE_STEPS = (1u << 24) - 1; // floats hold 24-bit integers exactly
} // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

uint32_t Random::NextUInt() {
    return static_cast<uint32_t>(Generator()() >> 32);
}

float Random::Value() {
    // Scaling a 24-bit draw by 1/(2^24-1) reaches 0 and 1 exactly.
    const uint64_t draw = Generator()() >> 40;
    return static_cast<float>(draw) / static_cast<float>(VALUE_STEPS);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

} // namespace Engine
