/*
 * Swaps in new mesh contents and keeps the sub-meshes, bounds and version in step with them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                   std::vector<SubMesh> subMeshes) {
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    if (subMeshes.empty()) {
        // Counts m_Indices because the parameter has already been moved from.
        subMeshes.push_back(SubMesh{0, static_cast<uint32_t>(m_Indices.size()), {}});
    }
    m_SubMeshes = std::move(subMeshes);
    RecalculateBounds();
    ++m_Version;
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = Bounds{};
        return;
    }
    // Starts from a real vertex, as a zero box would always take in the origin: x values 2 and 5
    // give 2 to 5, not 0 to 5.
    m_Bounds.min = m_Bounds.max = m_Vertices.front().position;
    for (const MeshVertex& v : m_Vertices) {
        m_Bounds.min = glm::min(m_Bounds.min, v.position);
        m_Bounds.max = glm::max(m_Bounds.max, v.position);
    }
}

} // namespace Engine
