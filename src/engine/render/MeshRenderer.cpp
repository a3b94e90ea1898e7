#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

namespace {

// Getters that return a reference need a lasting null to refer to.
const MaterialPtr NO_MATERIAL;

ComponentRegistry<MeshRenderer>& Renderers() {
    static ComponentRegistry<MeshRenderer> registry;
    return registry;
}

} // namespace

MeshRenderer::~MeshRenderer() {
    // The registry hands out plain pointers, so none may outlive its renderer.
    Renderers().Remove(this);
}

void MeshRenderer::OnEnable() {
    if (!m_Filter.IsValid()) {
        m_Filter = GetComponent<MeshFilter>();
        ++m_DrawVersion;
    }
    Renderers().Add(this);
}

void MeshRenderer::OnDisable() {
    Renderers().Remove(this);
}

void MeshRenderer::SetMeshFilter(MeshFilter* filter) {
    m_Filter = filter;
    ++m_DrawVersion;
}

const std::vector<MeshRenderer*>& MeshRenderer::GetAllRenderers() {
    return Renderers().Items();
}

void MeshRenderer::SetSpin(float degreesPerSecond, float since) {
    m_Spin = Spin{degreesPerSecond * Math::DEG2RAD, since};
    ++m_DrawVersion;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_Block = block;
    m_BlockInstance = InstanceOverrides::From(block);
    ++m_BlockVersion;
    ++m_DrawVersion;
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
    ++m_DrawVersion;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    m_Materials = std::move(materials);
    m_OwnsFirstMaterial = false;
    ++m_DrawVersion;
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
        ++m_DrawVersion;
    }
    return m_Materials.front();
}

const MaterialPtr& MeshRenderer::GetMaterialFor(int subMesh) const {
    if (m_Materials.empty()) {
        return NO_MATERIAL;
    }
    // With two materials, sub-mesh 5 gets material 1 and sub-mesh -1 gets material 0.
    const size_t i = subMesh < 0 ? 0 : static_cast<size_t>(subMesh);
    return m_Materials[i < m_Materials.size() ? i : m_Materials.size() - 1];
}

} // namespace Engine
