/*
 * Converts asset bytes to their cooked form by file suffix and passes other files through. Both
 * converters follow the same path: parse the source, write the cooked form, read that back and
 * compare it with the source. A failure at any of these steps returns the original bytes, so the
 * caller gets no error and must be ready for either form. TextureFile::Write receives Deflate as
 * its compressor.
 */
#include "AssetCooker.h"

#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"

#include <string_view>
#include <vector>
#include <zlib.h>

namespace QuarnPack {

namespace {

// Case counts, so a name ending in ".PNG" is stored as it stands. The size test comes first
// because the subtraction would wrap round for a shorter name.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An empty result means failure. It cannot be confused with success, since zlib writes a header
// and checksum even for empty input.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> stream(length);
    if (compress2(stream.data(), &length, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        return {};
    }
    // compressBound gave the worst case; compress2 has since put the real size into `length`, and
    // the unused rest must go.
    stream.resize(length);
    return stream;
}

// Order matters: the same triangles with their vertices in another order count as different. The
// sizes are compared first so that the loops can index both meshes.
bool SameMesh(const Engine::Mesh& a, const Engine::Mesh& b) {
    if (a.GetVertices().size() != b.GetVertices().size() || a.GetIndices() != b.GetIndices() ||
        a.GetSubMeshes().size() != b.GetSubMeshes().size()) {
        return false;
    }
    for (size_t i = 0; i < a.GetVertices().size(); ++i) {
        const Engine::MeshVertex& u = a.GetVertices()[i];
        const Engine::MeshVertex& v = b.GetVertices()[i];
        if (u.position != v.position || u.normal != v.normal || u.uv != v.uv) {
            return false;
        }
    }
    for (size_t i = 0; i < a.GetSubMeshes().size(); ++i) {
        const Engine::SubMesh& s = a.GetSubMeshes()[i];
        const Engine::SubMesh& t = b.GetSubMeshes()[i];
        if (s.firstIndex != t.firstIndex || s.indexCount != t.indexCount || s.name != t.name) {
            return false;
        }
    }
    return true;
}

std::string CookMesh(const std::string& path, std::string bytes) {
    const Engine::ObjLoadResult obj = Engine::ObjLoader::Parse(bytes, path);
    if (!obj.Ok()) {
        return bytes;
    }
    const std::vector<uint8_t> file = Engine::MeshFile::Write(*obj.mesh);
    const Engine::MeshPtr back = Engine::MeshFile::Read(file.data(), file.size(), path, nullptr);
    if (!back || !SameMesh(*obj.mesh, *back)) {
        return bytes;
    }
    return std::string(file.begin(), file.end());
}

std::string CookTexture(const std::string& path, std::string bytes) {
    const auto png =
        Engine::Texture::LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path);
    if (!png) {
        return bytes;
    }
    const std::vector<uint8_t> file =
        Engine::TextureFile::Write(png->GetWidth(), png->GetHeight(), png->Pixels(), Deflate);
    // The loader that read the PNG also reads the cooked form, so the check goes through
    // Texture::LoadFromMemory both times.
    const auto back = Engine::Texture::LoadFromMemory(file.data(), file.size(), path);
    if (!back || back->GetWidth() != png->GetWidth() || back->Pixels() != png->Pixels()) {
        return bytes;
    }
    return std::string(file.begin(), file.end());
}

} // namespace

std::string AssetCooker::Cook(const std::string& relativePath, std::string bytes) {
    if (EndsWith(relativePath, ".obj")) {
        return CookMesh(relativePath, std::move(bytes));
    }
    if (EndsWith(relativePath, ".png")) {
        return CookTexture(relativePath, std::move(bytes));
    }
    return bytes;
}

} // namespace QuarnPack
