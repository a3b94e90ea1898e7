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

void Mesh::TakeData(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                    std::vector<SubMesh>& subMeshes, std::vector<float>& partOfVertex) {
    vertices.swap(m_Vertices);
    indices.swap(m_Indices);
    subMeshes.swap(m_SubMeshes);
    partOfVertex.swap(m_PartNumbers);
    m_Vertices.clear();
    m_Indices.clear();
    m_SubMeshes.clear();
    m_PartNumbers.clear();
    RecalculateBounds();
    ++m_Version;
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = Bounds{};
        return;
    }
    // Kept in locals: the loop never stores through a member it also reads.
    Vector3 low = m_Vertices.front().position;
    Vector3 high = low;
    for (const MeshVertex& v : m_Vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    m_Bounds.min = low;
    m_Bounds.max = high;
}

} // namespace Engine
