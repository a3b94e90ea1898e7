#include "engine/core/ContentHash.h"

#include "engine/core/HashMix.h"
#include "engine/core/LittleEndian.h"

namespace Engine {

namespace {

constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;

// Spreads every input bit over the whole word (the finaliser of MurmurHash3).
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

uint64_t ContentHash::Of(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t h = size * MULTIPLIER;
    for (; size >= 8; size -= 8, bytes += 8) {
        h = HashMix::Word(h, LittleEndian::Read<uint64_t>(bytes), MULTIPLIER);
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < size; ++i) {
        tail |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return Mix(h ^ tail ^ (tail * MULTIPLIER));
}

} // namespace Engine
