#include "engine/render/PartBatcher.h"

#include "engine/render/Shaders.h"

#include <algorithm>
#include <cstring>

namespace Engine {

bool PartBatcher::CanJoin(const DrawItem& item, bool forShadows) {
    const size_t vertices = item.mesh->GetVertices().size() * static_cast<size_t>(item.instanceCount);
    if (item.mesh->HasParts() || item.instanceCount > MAX_PARTS || vertices > MAX_VERTICES / 2) {
        return false;
    }
    if (forShadows) {
        return true;
    }
    // A block may carry inputs of the whole draw; the build-up effect reads the height of its
    // own mesh, which a joined mesh would change.
    return !item.block && std::strcmp(item.material->GetShaderName().c_str(), Shaders::BUILD_DISSOLVE) != 0;
}

bool PartBatcher::Alike(const DrawItem& a, const DrawItem& b, bool forShadows) {
    if (forShadows) {
        return true;
    }
    return a.material == b.material && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows && a.shadowOnly == b.shadowOnly;
}

DrawItem PartBatcher::Join(const DrawItem* items, size_t count) {
    DrawItem joined = items[0];
    if (count < 2) {
        return joined;
    }
    joined.subMesh = 0;
    joined.instanceCount = 0;
    for (size_t i = 0; i < count; ++i) {
        joined.instanceCount += items[i].instanceCount;
    }
    joined.mesh = JoinedMesh(items, count);
    return joined;
}

const Mesh* PartBatcher::JoinedMesh(const DrawItem* items, size_t count) {
    m_Key.clear();
    for (size_t i = 0; i < count; ++i) {
        m_Key.insert(m_Key.end(), static_cast<size_t>(items[i].instanceCount),
                     Part{items[i].mesh->GetSerial(), items[i].mesh->GetVersion(), items[i].subMesh});
    }
    for (Entry& e : m_Entries) {
        if (e.parts == m_Key) {
            e.lastFrame = m_Frame;
            return e.mesh.get();
        }
    }
    Entry& e = m_Entries.emplace_back();
    e.parts = m_Key;
    e.mesh = Build(items, count);
    e.lastFrame = m_Frame;
    return e.mesh.get();
}

MeshPtr PartBatcher::Build(const DrawItem* items, size_t count) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> parts;
    float part = 0;
    for (size_t i = 0; i < count; ++i) {
        const Mesh& mesh = *items[i].mesh;
        const SubMesh& sub = mesh.GetSubMeshes()[static_cast<size_t>(items[i].subMesh)];
        const auto first = mesh.GetIndices().begin() + static_cast<std::ptrdiff_t>(sub.firstIndex);
        for (int copy = 0; copy < items[i].instanceCount; ++copy) {
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), mesh.GetVertices().begin(), mesh.GetVertices().end());
            parts.resize(vertices.size(), ++part);
            std::transform(first, first + static_cast<std::ptrdiff_t>(sub.indexCount),
                           std::back_inserter(indices), [base](uint32_t index) { return index + base; });
        }
    }
    auto joined = std::make_shared<Mesh>("Joined");
    joined->SetData(std::move(vertices), std::move(indices));
    joined->SetPartNumbers(std::move(parts));
    return joined;
}

void PartBatcher::EndFrame() {
    ++m_Frame;
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [this](const Entry& e) { return m_Frame - e.lastFrame > KEEP_FRAMES; }),
                    m_Entries.end());
}

} // namespace Engine
