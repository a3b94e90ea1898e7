#pragma once

#include <cstdint>

namespace Quarn {

// What a worker is doing.
enum class AiState : int32_t {
    SEARCH = 0,      // looking for holes and loose sand, digging, filling the bag
    RETURN_HOME = 1, // walking the path home with a full bag
    AT_HOME = 2,     // at the storage, unloading one sand a frame
};

} // namespace Quarn
