/*
 * Typed reads over one map of named values: each getter goes through Find and then checks the kind
 * held, so a missing name and a value of another kind end the same way.
 */
#include "engine/render/MaterialProperties.h"

namespace Engine {

float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    const MaterialValue* v = Find(name);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

Vector4 MaterialProperties::GetVector(const std::string& name, const Vector4& fallback) const {
    const MaterialValue* v = Find(name);
    const Vector4* f = v ? std::get_if<Vector4>(v) : nullptr;
    return f ? *f : fallback;
}

TexturePtr MaterialProperties::GetTexture(const std::string& name) const {
    const MaterialValue* v = Find(name);
    const TexturePtr* t = v ? std::get_if<TexturePtr>(v) : nullptr;
    return t ? *t : nullptr;
}

const MaterialValue* MaterialProperties::Find(const std::string& name) const {
    const auto it = m_Values.find(name);
    // Points into the map, so it holds until the entry is removed; a later Set of the same name
    // changes the value behind it.
    return it == m_Values.end() ? nullptr : &it->second;
}

} // namespace Engine
