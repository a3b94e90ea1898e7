#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// A 64-bit fingerprint of some bytes, for telling whether a file still holds what something was
// made from (not for security, nor for damage: see Crc32). Eight bytes a step, so checking a
// megabyte costs well under a million instructions. Our own for the same reason as Crc32: the
// browser build takes no library for it.
class ContentHash {
public:
    static uint64_t Of(const void* data, size_t size);
};

} // namespace Engine
