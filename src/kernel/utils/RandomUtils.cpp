/*
 * Draws one random value, scales it to the sum of the weights and walks the list to find the entry
 * it falls in.
 */
#include "kernel/utils/RandomUtils.h"

#include "engine/core/Random.h"

namespace Kernel {

namespace {

template <class W> int Pick(std::span<const W> weights, Engine::Random::Stream stream) {
    float sum = 0;
    for (W w : weights) {
        sum += static_cast<float>(w);
    }
    float r = Engine::Random::Value(stream) * sum;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = static_cast<float>(weights[i]);
        // Weights {1, 3} and a draw of 0.5 give r = 2: index 0 is passed, r drops to 1, and index
        // 1 is picked.
        if (r < w) {
            return static_cast<int>(i);
        }
        r -= w;
    }
    return -1;
}

} // namespace

int RandomUtils::WeightRandom(std::span<const float> weights, Engine::Random::Stream stream) {
    return Pick(weights, stream);
}
int RandomUtils::WeightRandom(std::span<const int> weights, Engine::Random::Stream stream) {
    return Pick(weights, stream);
}

} // namespace Kernel
