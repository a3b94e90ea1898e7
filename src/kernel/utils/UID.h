#pragma once

#include <cstdint>

namespace Kernel {

// Run-wide identifiers: 1, 2, 3, ... (entity ids handed to the entity manager).
class UID {
public:
    // The next identifier; the first call returns 1.
    static int32_t Get() { return ++id; }

    static inline int32_t id = 0; // the last identifier handed out
};

} // namespace Kernel
