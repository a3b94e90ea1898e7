#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// The CRC-32 of zip and PNG (polynomial 0xEDB88320), for telling damaged bytes from sound ones.
// Our own because the browser build has no zlib to take it from.
class Crc32 {
public:
    // The checksum of `size` bytes at `data`, continued from `crc` (0 to start).
    static uint32_t Of(const void* data, size_t size, uint32_t crc = 0);
};

} // namespace Engine
