/*
 * Measures real seconds from the first call, on a clock that never steps back.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {

double Time::GetRealtimeSinceStartup() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Engine
