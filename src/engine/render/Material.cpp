#include "engine/render/Material.h"

#include "engine/render/Shaders.h"

namespace Engine {

namespace {

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

} // namespace

Material::Material(const Material& other)
    : m_ShaderName(other.m_ShaderName), m_BuildDissolve(other.m_BuildDissolve), m_Name(other.m_Name),
      m_RenderQueue(other.m_RenderQueue),
      m_Properties(other.m_Properties), m_Serial(NextSerial()), m_Defaults(other.m_Defaults),
      m_DefaultsVersion(other.m_DefaultsVersion) {}

Material::Material(std::string shaderName, std::string name)
    : m_ShaderName(std::move(shaderName)), m_BuildDissolve(m_ShaderName == Shaders::BUILD_DISSOLVE),
      m_Name(std::move(name)), m_Serial(NextSerial()) {
    if (m_Name.empty()) {
        m_Name = m_ShaderName;
    }
    if (m_ShaderName == Shaders::UNLIT_TRANSPARENT) {
        m_RenderQueue = RenderQueue::TRANSPARENT;
    }
}

Material& Material::operator=(const Material& other) {
    m_ShaderName = other.m_ShaderName;
    m_BuildDissolve = other.m_BuildDissolve;
    m_Name = other.m_Name;
    m_RenderQueue = other.m_RenderQueue;
    m_Properties = other.m_Properties;
    m_Serial = other.m_Serial;
    m_Defaults = other.m_Defaults;
    m_DefaultsVersion = other.m_DefaultsVersion;
    NoteChange();
    return *this;
}

void Material::SetShaderName(std::string shaderName) {
    m_ShaderName = std::move(shaderName);
    m_BuildDissolve = m_ShaderName == Shaders::BUILD_DISSOLVE;
    NoteChange();
}

const InstanceDefaults& Material::GetInstanceDefaults() const {
    // Property versions start at 1 and m_DefaultsVersion at 0, so the first call always fills the
    // cache.
    if (m_DefaultsVersion != m_Properties.GetVersion()) {
        m_Defaults.color = m_Properties.GetVector("_Color", {1, 1, 1, 1});
        m_Defaults.uvOffset = m_Properties.GetVector("_UvOffset", {0, 0, 0, 0});
        m_Defaults.alphaClamp = m_Properties.GetFloat("_alphaclamp", 1);
        m_Defaults.dissolveColor = m_Properties.GetVector("_color", {1, 1, 1, 0});
        const MaterialValue* texture = m_Properties.Find("_MainTex");
        const TexturePtr* t = texture ? std::get_if<TexturePtr>(texture) : nullptr;
        // A raw pointer is enough: m_Properties keeps the texture alive, and replacing it bumps
        // the version.
        m_Defaults.mainTexture = t ? t->get() : nullptr;
        m_DefaultsVersion = m_Properties.GetVersion();
    }
    return m_Defaults;
}

MaterialPtr MakeMaterial(const std::string& shaderName, const Color& color, TexturePtr texture,
                         std::string name) {
    auto material = std::make_shared<Material>(shaderName, std::move(name));
    material->SetMainColor(color);
    if (texture) {
        material->SetMainTexture(std::move(texture));
    }
    return material;
}

} // namespace Engine
