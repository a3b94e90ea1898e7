#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Fixed-width integers in the byte order of our binary asset files, whatever the host's.
struct LittleEndian {
    // The value stored at `data` (sizeof(T) bytes).
    template <class T> static T Read(const uint8_t* data) {
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            v |= static_cast<uint64_t>(data[i]) << (8 * i);
        }
        return static_cast<T>(v);
    }
    // Appends `value` to `out` (a byte vector or a string).
    template <class T, class Bytes> static void Append(Bytes& out, T value) {
        for (size_t i = 0; i < sizeof(T); ++i) {
            out.push_back(
                static_cast<typename Bytes::value_type>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
        }
    }
};

} // namespace Engine
