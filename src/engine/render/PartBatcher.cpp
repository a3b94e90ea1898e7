#include "engine/render/PartBatcher.h"

#include <algorithm>
#include <bit>

namespace Engine {

namespace {

// One step of a 64-bit mix over the parts' fields.
uint64_t MixPart(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

} // namespace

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
    return !item.block && !item.material->IsBuildDissolve();
}

bool PartBatcher::Alike(const DrawItem& a, const DrawItem& b, bool forShadows) {
    if (forShadows) {
        return true;
    }
    return a.material == b.material && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows && a.shadowOnly == b.shadowOnly;
}

bool PartBatcher::Join(const DrawItem* items, size_t count, DrawItem& joined) {
    if (count < 2) {
        joined = items[0];
        return true;
    }
    const Mesh* mesh = JoinedMesh(items, count);
    if (!mesh) {
        return false;
    }
    joined = items[0];
    joined.subMesh = 0;
    joined.instanceCount = 0;
    for (size_t i = 0; i < count; ++i) {
        joined.instanceCount += items[i].instanceCount;
    }
    joined.mesh = mesh;
    return true;
}

bool PartBatcher::SameParts(const std::vector<Part>& parts, const DrawItem* items, size_t count) {
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        const Part part{items[i].mesh->GetSerial(), items[i].mesh->GetVersion(), items[i].subMesh};
        for (int copy = 0; copy < items[i].instanceCount; ++copy, ++k) {
            if (k >= parts.size() || !(parts[k] == part)) {
                return false;
            }
        }
    }
    return k == parts.size();
}

const Mesh* PartBatcher::JoinedMesh(const DrawItem* items, size_t count) {
    uint64_t hash = 0;
    size_t vertices = 0;
    for (size_t i = 0; i < count; ++i) {
        const Mesh& mesh = *items[i].mesh;
        for (int copy = 0; copy < items[i].instanceCount; ++copy) {
            hash = MixPart(MixPart(MixPart(hash, mesh.GetSerial()), mesh.GetVersion()),
                           static_cast<uint64_t>(items[i].subMesh));
        }
        vertices += mesh.GetVertices().size() * static_cast<size_t>(items[i].instanceCount);
    }
    for (Entry& e : m_Entries) {
        if (e.hash == hash && SameParts(e.parts, items, count)) {
            e.lastFrame = m_Frame;
            return e.mesh.get();
        }
    }
    if (m_BuildsThisFrame >= MAX_BUILDS_A_FRAME) {
        return nullptr;
    }
    // A mesh forgotten earlier is filled again where its room suffices, else one nobody drew
    // for a while: no heap for it.
    Entry e = TakeSpare(RoomFor(vertices));
    if (!e.mesh) {
        const auto idle = std::min_element(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastFrame < b.lastFrame;
        });
        if (idle != m_Entries.end() && m_Frame - idle->lastFrame > IDLE_FRAMES &&
            idle->mesh.use_count() == 1) {
            m_KeptVertices -= idle->mesh->GetVertices().capacity();
            e = std::move(*idle);
            m_Entries.erase(idle);
        }
    }
    const size_t room = std::max(RoomFor(vertices), e.mesh ? e.mesh->GetVertices().capacity() : 0);
    if (!MakeRoom(room)) {
        if (e.mesh && m_Spare.size() < MAX_SPARE) {
            m_Spare.push_back(std::move(e));
        }
        return nullptr;
    }
    ++m_BuildsThisFrame;
    e.hash = hash;
    e.parts.clear();
    for (size_t i = 0; i < count; ++i) {
        e.parts.insert(e.parts.end(), static_cast<size_t>(items[i].instanceCount),
                       Part{items[i].mesh->GetSerial(), items[i].mesh->GetVersion(), items[i].subMesh});
    }
    Build(items, count, vertices, e);
    e.lastFrame = m_Frame;
    m_KeptVertices += e.mesh->GetVertices().capacity();
    m_Entries.push_back(std::move(e));
    return m_Entries.back().mesh.get();
}

size_t PartBatcher::RoomFor(size_t vertices) {
    return std::min(std::bit_ceil(vertices), std::max(vertices, MAX_VERTICES));
}

PartBatcher::Entry PartBatcher::TakeSpare(size_t vertices) {
    if (m_Spare.empty()) {
        return Entry{};
    }
    // The first with room enough, else the last (its room grows).
    size_t pick = m_Spare.size() - 1;
    for (size_t i = 0; i < m_Spare.size(); ++i) {
        if (m_Spare[i].mesh->GetVertices().capacity() >= vertices) {
            pick = i;
            break;
        }
    }
    std::swap(m_Spare[pick], m_Spare.back());
    Entry e = std::move(m_Spare.back());
    m_Spare.pop_back();
    return e;
}

bool PartBatcher::MakeRoom(size_t vertices) {
    // Too big even for an empty cache, so refuse before evicting everything in vain.
    if (vertices > MAX_KEPT_VERTICES) {
        return false;
    }
    while (m_Entries.size() >= MAX_KEPT || m_KeptVertices + vertices > MAX_KEPT_VERTICES) {
        // Never one drawn this frame: draws of this frame point at their meshes.
        const auto oldest =
            std::min_element(m_Entries.begin(), m_Entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastFrame < b.lastFrame; });
        if (oldest == m_Entries.end() || oldest->lastFrame >= m_Frame) {
            return false;
        }
        Forget(oldest);
    }
    return true;
}

std::vector<PartBatcher::Entry>::iterator PartBatcher::Forget(std::vector<Entry>::iterator entry) {
    m_KeptVertices -= entry->mesh->GetVertices().capacity();
    // Nobody else holds a joined mesh but a draw of this frame, and those are never forgotten.
    if (m_Spare.size() < MAX_SPARE && entry->mesh.use_count() == 1) {
        m_Spare.push_back(std::move(*entry));
    }
    return m_Entries.erase(entry);
}

void PartBatcher::Build(const DrawItem* items, size_t count, size_t vertexCount, Entry& into) {
    if (!into.mesh) {
        into.mesh = std::make_shared<Mesh>("Joined");
    }
    // The mesh's own storage, filled again: sized up front, and its room counts against the bound.
    std::vector<MeshVertex>& vertices = m_BuildVertices;
    std::vector<uint32_t>& indices = m_BuildIndices;
    std::vector<SubMesh>& subMeshes = m_BuildSubMeshes;
    std::vector<float>& parts = m_BuildParts;
    into.mesh->TakeData(vertices, indices, subMeshes, parts);
    vertices.clear();
    indices.clear();
    subMeshes.clear();
    parts.clear();
    size_t indexCount = 0;
    for (size_t i = 0; i < count; ++i) {
        indexCount += items[i].mesh->GetSubMeshes()[static_cast<size_t>(items[i].subMesh)].indexCount *
                      static_cast<size_t>(items[i].instanceCount);
    }
    // Room to the next power of two, so that the mesh fits the joins it is filled with later.
    vertices.reserve(RoomFor(vertexCount));
    indices.reserve(std::bit_ceil(indexCount));
    parts.reserve(RoomFor(vertexCount));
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
    // All indices form sub-mesh 0, as SetData makes it when given none.
    subMeshes.push_back(SubMesh{0, static_cast<uint32_t>(indices.size()), {}});
    into.mesh->SetData(std::move(vertices), std::move(indices), std::move(subMeshes));
    into.mesh->SetPartNumbers(std::move(parts));
}

void PartBatcher::EndFrame() {
    ++m_Frame;
    m_BuildsThisFrame = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        // A mesh last used in frame 10 is still kept at frame 130 and goes at 131.
        if (m_Frame - it->lastFrame > KEEP_FRAMES) {
            it = Forget(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
