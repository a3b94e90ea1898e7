#pragma once

#include "engine/core/Random.h"

#include <span>

namespace Kernel {

// Random choices on the engine's seeded generator.
struct RandomUtils {
    // An index picked with probability proportional to its weight; -1 for no weights,
    // all weights 0, or a draw of exactly 1.
    static int WeightRandom(std::span<const float> weights,
                            Engine::Random::Stream stream = Engine::Random::Stream::Main);
    // The same for integer weights.
    static int WeightRandom(std::span<const int> weights,
                            Engine::Random::Stream stream = Engine::Random::Stream::Main);
};

} // namespace Kernel
