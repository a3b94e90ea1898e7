#include "engine/core/Random.h"

#include <array>
#include <random>

namespace Engine {

namespace {

constexpr size_t STREAMS = 2;
static_assert(STREAMS == static_cast<size_t>(Random::Stream::Loot) + 1, "a generator for every stream");
constexpr uint64_t VALUE_STEPS = (1u << 24) - 1; // floats hold 24-bit integers exactly

struct Generators {
    uint64_t seed = 0;
    std::array<std::mt19937_64, STREAMS> streams;

    Generators() {
        // Unseeded runs differ from install to install; --seed calls InitState to repeat a run.
        std::random_device device;
        Seed((static_cast<uint64_t>(device()) << 32) | device());
    }
    void Seed(uint64_t value) {
        // Must be stored before the loop, because Restart reads it.
        seed = value;
        streams[0].seed(value); // the main stream keeps the sequences seeded runs always had
        for (size_t i = 1; i < STREAMS; ++i) {
            Restart(i, 0);
        }
    }
    void Restart(size_t stream, uint64_t salt) {
        // seed_seq works on 32-bit words, so both 64-bit values go in as halves. The stream number
        // keeps streams with equal seed and salt apart.
        std::seed_seq mix{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                          static_cast<uint32_t>(stream), static_cast<uint32_t>(salt),
                          static_cast<uint32_t>(salt >> 32)};
        streams[stream].seed(mix);
    }
};

Generators& TheGenerators() {
    static Generators generators;
    return generators;
}

std::mt19937_64& Generator(Random::Stream stream) {
    return TheGenerators().streams[static_cast<size_t>(stream)];
}

} // namespace

void Random::InitState(uint64_t seed) {
    TheGenerators().Seed(seed);
}

void Random::Restart(Stream stream, uint64_t salt) {
    TheGenerators().Restart(static_cast<size_t>(stream), salt);
}

uint32_t Random::NextUInt(Stream stream) {
    return static_cast<uint32_t>(Generator(stream)() >> 32);
}

float Random::Value(Stream stream) {
    // Scaling a 24-bit draw by 1/(2^24-1) reaches 0 and 1 exactly.
    const uint64_t draw = Generator(stream)() >> 40;
    return static_cast<float>(draw) / static_cast<float>(VALUE_STEPS);
}

// Includes max, as Value can return exactly 1; the integer overload excludes it.
float Random::Range(float min, float max, Stream stream) {
    return min + (max - min) * Value(stream);
}

int Random::Range(int min, int max, Stream stream) {
    // An empty or reversed range returns min without a draw, so the stream doesn't advance.
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits first, as max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw to [0, span) without a division: with span 6, a draw of 2^31 picks 3 and the
    // largest draw picks 5.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt(stream)) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

} // namespace Engine
