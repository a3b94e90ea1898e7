#pragma once

#include "engine/core/HashMix.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine {

// A running hash of what a graphic draws, in the manner of FNV-1a: cheap to work out every
// frame, and equal from one frame to the next when the values fed in are.
class GraphicHash {
public:
    template <class T> GraphicHash& Add(const T& value) { return AddBytes(&value, sizeof(T)); }
    GraphicHash& AddText(std::string_view text) {
        Add(text.size());
        return AddBytes(text.data(), text.size());
    }
    // Eight bytes a step (every graphic is hashed every frame), the rest one by one.
    GraphicHash& AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            m_Value = HashMix::Word(m_Value, word, FNV_PRIME);
        }
        for (; i < size; ++i) {
            m_Value = (m_Value ^ bytes[i]) * FNV_PRIME;
        }
        return *this;
    }
    uint64_t Value() const { return m_Value; }

private:
    static constexpr uint64_t FNV_PRIME = 1099511628211ull;
    uint64_t m_Value = 14695981039346656037ull;
};

} // namespace Engine
