#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A colour as linear red, green, blue and alpha in [0, 1].
using Color = Vector4;

// One named shader input: a float, a vector (colours are vectors too) or a texture.
using MaterialValue = std::variant<float, Vector4, TexturePtr>;

// Named shader inputs, shared by materials and property blocks. Kept sorted by name in one
// vector: setting the same names again, or copying a set over one of its size, allocates nothing.
class MaterialProperties {
public:
    using Entry = std::pair<std::string, MaterialValue>;

    void SetFloat(const std::string& name, float value) { Slot(name) = value; }
    void SetVector(const std::string& name, const Vector4& value) { Slot(name) = value; }
    void SetColor(const std::string& name, const Color& value) { Slot(name) = value; }
    void SetTexture(const std::string& name, TexturePtr texture) { Slot(name) = std::move(texture); }

    // The stored value, or `fallback` when missing or of another kind.
    float GetFloat(const std::string& name, float fallback = 0) const;
    Vector4 GetVector(const std::string& name, const Vector4& fallback = {0, 0, 0, 0}) const;
    Color GetColor(const std::string& name, const Color& fallback = {1, 1, 1, 1}) const {
        return GetVector(name, fallback);
    }
    TexturePtr GetTexture(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // The raw value, null when missing.
    const MaterialValue* Find(const std::string& name) const;

    bool IsEmpty() const { return m_Values.empty(); }
    void Clear() {
        m_Values.clear();
        ++m_Version;
    }
    // The values by name, in name order.
    const std::vector<Entry>& All() const { return m_Values; }
    // Bumped on every change, so that readers can keep what they derived from the values.
    uint64_t GetVersion() const { return m_Version; }

private:
    MaterialValue& Slot(const std::string& name);

    std::vector<Entry> m_Values;
    uint64_t m_Version = 1;
};

} // namespace Engine
