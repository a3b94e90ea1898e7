#include "engine/render/MeshFile.h"

#include "engine/core/ContentHash.h"
#include "engine/core/LittleEndian.h"

#include <array>
#include <cstring>

namespace Engine {

namespace {

constexpr std::array<uint8_t, 4> MAGIC = {'Q', 'M', 'S', 'H'};
constexpr size_t FLOATS_PER_VERTEX = 8;
constexpr uint32_t MAX_NAME_LENGTH = 1024;
// A sub-mesh's first index, index count and name length.
constexpr uint64_t SUB_MESH_HEADER_BYTES = 12;

// Reads forward through the file; every read checks what is left first.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : m_Data(data), m_Left(size) {}
    template <class T> bool Number(T& value) {
        if (m_Left < sizeof(T)) {
            return false;
        }
        value = LittleEndian::Read<T>(m_Data);
        Skip(sizeof(T));
        return true;
    }
    bool U32(uint32_t& value) { return Number(value); }
    bool Bytes(size_t count, const uint8_t*& at) {
        if (m_Left < count) {
            return false;
        }
        at = m_Data;
        Skip(count);
        return true;
    }
    size_t Left() const { return m_Left; }

private:
    void Skip(size_t count) {
        m_Data += count;
        m_Left -= count;
    }
    const uint8_t* m_Data;
    size_t m_Left;
};

// The web build's standard library has no std::bit_cast yet.
float ToFloat(uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t ToBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

MeshPtr NoMesh(std::string* error, const char* message) {
    if (error) {
        *error = message;
    }
    return nullptr;
}

// The header after the magic: version, counts and the source stamp.
struct Header {
    uint32_t version = 0, vertexCount = 0, indexCount = 0, subCount = 0;
    MeshSource source;
    bool Read(Cursor& in) {
        return in.U32(version) && version == MeshFile::VERSION && in.U32(vertexCount) && in.U32(indexCount) &&
               in.U32(subCount) && in.Number(source.size) && in.Number(source.hash);
    }
};

} // namespace

MeshSource MeshSource::Of(const uint8_t* data, size_t size) {
    return {size, ContentHash::Of(data, size)};
}

bool MeshFile::IsMeshFile(const uint8_t* data, size_t size) {
    // The size test comes first so that memcmp never reads past a short buffer; Read also relies
    // on it to keep size - MAGIC.size() from wrapping.
    return size >= MAGIC.size() && std::memcmp(data, MAGIC.data(), MAGIC.size()) == 0;
}

MeshPtr MeshFile::Read(const uint8_t* data, size_t size, const std::string& name, std::string* error) {
    if (!IsMeshFile(data, size)) {
        return NoMesh(error, "not a mesh file");
    }
    Cursor in(data + MAGIC.size(), size - MAGIC.size());
    Header header;
    if (!header.Read(in)) {
        return NoMesh(error,
                      header.version != VERSION ? "unknown mesh file version" : "broken mesh file header");
    }
    const uint32_t vertexCount = header.vertexCount, indexCount = header.indexCount,
                   subCount = header.subCount;
    if (indexCount == 0 || subCount > indexCount) {
        return NoMesh(error, "broken mesh file header");
    }
    // A count the file can't hold is refused before anything is allocated for it.
    if (static_cast<uint64_t>(subCount) * SUB_MESH_HEADER_BYTES > in.Left()) {
        return NoMesh(error, "mesh file declares more sub-meshes than it holds");
    }
    std::vector<SubMesh> subMeshes(subCount);
    for (SubMesh& sub : subMeshes) {
        uint32_t length = 0;
        const uint8_t* text = nullptr;
        if (!in.U32(sub.firstIndex) || !in.U32(sub.indexCount) || !in.U32(length) ||
            length > MAX_NAME_LENGTH || !in.Bytes(length, text) || sub.firstIndex > indexCount ||
            sub.indexCount > indexCount - sub.firstIndex) {
            return NoMesh(error, "broken sub-mesh in mesh file");
        }
        sub.name.assign(reinterpret_cast<const char*>(text), length);
    }
    // Sizes are checked against what is left before anything is allocated for them.
    const uint64_t vertexBytes = static_cast<uint64_t>(vertexCount) * FLOATS_PER_VERTEX * 4;
    const uint64_t indexBytes = static_cast<uint64_t>(indexCount) * 4;
    if (vertexBytes + indexBytes != in.Left()) {
        return NoMesh(error, "mesh file is cut short or too long");
    }
    const uint8_t* at = nullptr;
    in.Bytes(static_cast<size_t>(vertexBytes), at);
    std::vector<MeshVertex> vertices(vertexCount);
    for (MeshVertex& v : vertices) {
        float f[FLOATS_PER_VERTEX];
        for (float& value : f) {
            value = ToFloat(LittleEndian::Read<uint32_t>(at));
            at += 4;
        }
        v.position = {f[0], f[1], f[2]};
        v.normal = {f[3], f[4], f[5]};
        v.uv = {f[6], f[7]};
    }
    in.Bytes(static_cast<size_t>(indexBytes), at);
    std::vector<uint32_t> indices(indexCount);
    for (uint32_t& index : indices) {
        index = LittleEndian::Read<uint32_t>(at);
        at += 4;
        if (index >= vertexCount) {
            return NoMesh(error, "mesh file index out of range");
        }
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetData(std::move(vertices), std::move(indices), std::move(subMeshes));
    return mesh;
}

std::optional<MeshSource> MeshFile::ReadSource(const uint8_t* data, size_t size) {
    if (!IsMeshFile(data, size)) {
        return std::nullopt;
    }
    Cursor in(data + MAGIC.size(), size - MAGIC.size());
    Header header;
    if (!header.Read(in)) {
        return std::nullopt;
    }
    return header.source;
}

std::vector<uint8_t> MeshFile::Write(const Mesh& mesh, const MeshSource& source) {
    std::vector<uint8_t> out(MAGIC.begin(), MAGIC.end());
    LittleEndian::Append<uint32_t>(out, VERSION);
    LittleEndian::Append<uint32_t>(out, static_cast<uint32_t>(mesh.GetVertices().size()));
    LittleEndian::Append<uint32_t>(out, static_cast<uint32_t>(mesh.GetIndices().size()));
    LittleEndian::Append<uint32_t>(out, static_cast<uint32_t>(mesh.GetSubMeshes().size()));
    LittleEndian::Append<uint64_t>(out, source.size);
    LittleEndian::Append<uint64_t>(out, source.hash);
    for (const SubMesh& sub : mesh.GetSubMeshes()) {
        LittleEndian::Append<uint32_t>(out, sub.firstIndex);
        LittleEndian::Append<uint32_t>(out, sub.indexCount);
        LittleEndian::Append<uint32_t>(out, static_cast<uint32_t>(sub.name.size()));
        out.insert(out.end(), sub.name.begin(), sub.name.end());
    }
    for (const MeshVertex& v : mesh.GetVertices()) {
        const float f[FLOATS_PER_VERTEX] = {v.position.x, v.position.y, v.position.z, v.normal.x,
                                            v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
        for (float value : f) {
            LittleEndian::Append<uint32_t>(out, ToBits(value));
        }
    }
    for (uint32_t index : mesh.GetIndices()) {
        LittleEndian::Append<uint32_t>(out, index);
    }
    return out;
}

} // namespace Engine
