#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One corner of a mesh: position, normal and texture coordinates (v = 0 at the image's bottom).
struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

// A run of triangles of a mesh drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::string name;
};

// An axis-aligned box.
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// The slots of meshes that went away, for the render backend that held them to free.
struct MeshSlotReturns {
    std::vector<uint32_t> slots;
};

// Triangles in CPU memory, split into sub-meshes. Render backends upload them on first use
// (or at warm-up) and again whenever the version changes.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : m_Name(std::move(name)), m_Serial(NextSerial()) {}
    Mesh(const Mesh& other)
        : m_Name(other.m_Name), m_Vertices(other.m_Vertices), m_Indices(other.m_Indices),
          m_SubMeshes(other.m_SubMeshes), m_Bounds(other.m_Bounds), m_PartNumbers(other.m_PartNumbers),
          m_Version(other.m_Version), m_Serial(NextSerial()) {}
    Mesh& operator=(const Mesh&) = delete;
    // Gives the backend's slot back: meshes made for a few frames (joined draws) must not keep
    // buffers on the GPU for good.
    ~Mesh() {
        if (backendHandle != 0) {
            if (auto returns = backendReturns.lock()) {
                returns->slots.push_back(backendHandle);
            }
        }
    }

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const std::vector<MeshVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    const std::vector<SubMesh>& GetSubMeshes() const { return m_SubMeshes; }
    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    const Bounds& GetBounds() const { return m_Bounds; }

    // Replaces the contents; with no sub-meshes given, all indices form sub-mesh 0.
    void SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                 std::vector<SubMesh> subMeshes = {});
    // Rewrites the contents in place, keeping the room the lists have: `edit(vertices, indices)`
    // fills them, and all indices form sub-mesh 0. A mesh rewritten often (a changing label)
    // then allocates only when it outgrows what it held before.
    template <class Edit> void Rewrite(Edit&& edit) {
        edit(m_Vertices, m_Indices);
        m_SubMeshes.resize(1);
        m_SubMeshes[0] = SubMesh{0, static_cast<uint32_t>(m_Indices.size()), {}};
        RecalculateBounds();
        ++m_Version;
    }
    // A mesh joining several parts drawn in one call: per vertex, the number (from 1) of the part
    // it belongs to. Instance i of a draw of such a mesh shows part i + 1 only, placed by its own
    // matrix. Empty for an ordinary mesh, whose every instance shows all of it.
    void SetPartNumbers(std::vector<float> partOfVertex) {
        m_PartNumbers = std::move(partOfVertex);
        ++m_Version;
    }
    const std::vector<float>& GetPartNumbers() const { return m_PartNumbers; }
    // Hands the mesh's storage to the caller (to be filled again and handed back through SetData
    // and SetPartNumbers without asking the heap for room) and leaves the mesh empty.
    void TakeData(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                  std::vector<SubMesh>& subMeshes, std::vector<float>& partOfVertex);
    bool HasParts() const { return !m_PartNumbers.empty(); }

    // Bumped on every change; backends re-upload when it differs from what they hold.
    uint64_t GetVersion() const { return m_Version; }
    // Order of creation: draws sort by it rather than by address.
    uint64_t GetSerial() const { return m_Serial; }

    // Owned by the render backend that uploaded the mesh (its slot for it); 0 until uploaded.
    mutable const void* backendOwner = nullptr;
    mutable uint32_t backendHandle = 0;
    mutable std::weak_ptr<MeshSlotReturns> backendReturns; // where the slot goes back

private:
    void RecalculateBounds();

    std::string m_Name;
    std::vector<MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<SubMesh> m_SubMeshes;
    Bounds m_Bounds;
    std::vector<float> m_PartNumbers;
    uint64_t m_Version = 1;
    uint64_t m_Serial = 0;

    static uint64_t NextSerial() {
        static uint64_t serial = 0;
        return ++serial;
    }
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Engine
