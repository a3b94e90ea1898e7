#pragma once

#include "engine/render/MaterialProperties.h"

namespace Engine {

// Inputs that override a material's for one renderer or one instanced draw, so that many
// objects can share a material and still differ (an atlas frame, a dissolve amount, a tint).
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { m_Properties.SetFloat(name, value); }
    void SetVector(const std::string& name, const Vector4& value) { m_Properties.SetVector(name, value); }
    void SetColor(const std::string& name, const Color& value) { m_Properties.SetColor(name, value); }
    void SetTexture(const std::string& name, TexturePtr texture) {
        m_Properties.SetTexture(name, std::move(texture));
    }
    float GetFloat(const std::string& name, float fallback = 0) const {
        return m_Properties.GetFloat(name, fallback);
    }
    Vector4 GetVector(const std::string& name, const Vector4& fallback = {0, 0, 0, 0}) const {
        return m_Properties.GetVector(name, fallback);
    }
    Color GetColor(const std::string& name, const Color& fallback = {1, 1, 1, 1}) const {
        return m_Properties.GetColor(name, fallback);
    }
    TexturePtr GetTexture(const std::string& name) const { return m_Properties.GetTexture(name); }
    bool Has(const std::string& name) const { return m_Properties.Has(name); }
    bool IsEmpty() const { return m_Properties.IsEmpty(); }
    void Clear() { m_Properties.Clear(); }
    const MaterialProperties& GetProperties() const { return m_Properties; }

private:
    MaterialProperties m_Properties;
};

} // namespace Engine
