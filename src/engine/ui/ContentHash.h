#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// A running FNV-1a hash of what a graphic draws: cheap to work out every frame, and equal
// from one frame to the next exactly when the values fed in are.
class ContentHash {
public:
    template <class T> ContentHash& Add(const T& value) { return AddBytes(&value, sizeof(T)); }
    ContentHash& AddText(std::string_view text) {
        Add(text.size());
        return AddBytes(text.data(), text.size());
    }
    ContentHash& AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_Value = (m_Value ^ bytes[i]) * 1099511628211ull;
        }
        return *this;
    }
    uint64_t Value() const { return m_Value; }

private:
    uint64_t m_Value = 14695981039346656037ull;
};

} // namespace Engine
