#include "engine/render/Material.h"

#include "engine/render/Shaders.h"

namespace Engine {

Material::Material(std::string shaderName, std::string name)
    : m_ShaderName(std::move(shaderName)), m_Name(std::move(name)) {
    if (m_Name.empty()) {
        m_Name = m_ShaderName;
    }
    if (m_ShaderName == Shaders::UNLIT_TRANSPARENT) {
        m_RenderQueue = RenderQueue::TRANSPARENT;
    }
}

void Material::SetShaderName(std::string shaderName) {
    m_ShaderName = std::move(shaderName);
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
