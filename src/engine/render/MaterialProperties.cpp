#include "engine/render/MaterialProperties.h"

#include <algorithm>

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

namespace {

template <class Values> auto LowerBound(Values& values, const std::string& name) {
    return std::lower_bound(values.begin(), values.end(), name,
                            [](const auto& entry, const std::string& n) { return entry.first < n; });
}

} // namespace

const MaterialValue* MaterialProperties::Find(const std::string& name) const {
    const auto it = LowerBound(m_Values, name);
    return it == m_Values.end() || it->first != name ? nullptr : &it->second;
}

MaterialValue& MaterialProperties::Slot(const std::string& name) {
    ++m_Version;
    auto it = LowerBound(m_Values, name);
    if (it == m_Values.end() || it->first != name) {
        it = m_Values.insert(it, Entry(name, MaterialValue{}));
    }
    return it->second;
}

} // namespace Engine
