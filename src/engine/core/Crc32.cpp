#include "engine/core/Crc32.h"

#include <array>

namespace Engine {

namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

// Table k gives the checksum of a byte followed by k zero bytes, so eight bytes are folded in
// with eight lookups and no per-bit work (the "slicing by eight" form).
constexpr Tables MakeTables() {
    Tables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n) {
        for (size_t k = 1; k < tables.size(); ++k) {
            const uint32_t previous = tables[k - 1][n];
            tables[k][n] = tables[0][previous & 0xFFu] ^ (previous >> 8);
        }
    }
    return tables;
}

constexpr Tables TABLES = MakeTables();

uint32_t Word(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

} // namespace

uint32_t Crc32::Of(const void* data, size_t size, uint32_t crc) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (; size >= 8; size -= 8, bytes += 8) {
        const uint32_t low = Word(bytes) ^ c;
        const uint32_t high = Word(bytes + 4);
        c = TABLES[7][low & 0xFFu] ^ TABLES[6][(low >> 8) & 0xFFu] ^ TABLES[5][(low >> 16) & 0xFFu] ^
            TABLES[4][low >> 24] ^ TABLES[3][high & 0xFFu] ^ TABLES[2][(high >> 8) & 0xFFu] ^
            TABLES[1][(high >> 16) & 0xFFu] ^ TABLES[0][high >> 24];
    }
    for (; size > 0; --size, ++bytes) {
        c = TABLES[0][(c ^ *bytes) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

} // namespace Engine
