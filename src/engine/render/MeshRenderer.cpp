#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {
const MaterialPtr NO_MATERIAL;
}

const MaterialPtr& MeshRenderer::GetSharedMaterial() const {
    return m_Materials.empty() ? NO_MATERIAL : m_Materials.front();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
    } else {
        m_Materials.front() = std::move(material);
    }
    m_OwnsFirstMaterial = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    m_Materials = std::move(materials);
    m_OwnsFirstMaterial = false;
}

MaterialPtr MeshRenderer::GetMaterial() {
    if (m_Materials.empty() || !m_Materials.front()) {
        return nullptr;
    }
    if (!m_OwnsFirstMaterial) {
        auto copy = std::make_shared<Material>(*m_Materials.front());
        copy->SetName(copy->GetName() + " (Instance)");
        m_Materials.front() = std::move(copy);
        m_OwnsFirstMaterial = true;
    }
    return m_Materials.front();
}

const MaterialPtr& MeshRenderer::GetMaterialFor(int subMesh) const {
    if (m_Materials.empty()) {
        return NO_MATERIAL;
    }
    const size_t i = subMesh < 0 ? 0 : static_cast<size_t>(subMesh);
    return m_Materials[i < m_Materials.size() ? i : m_Materials.size() - 1];
}

} // namespace Engine
