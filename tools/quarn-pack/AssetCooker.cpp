#include "AssetCooker.h"

#include "engine/core/FileBytes.h"
#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "framework/resource/CookedFile.h"
#include "framework/resource/CookedMesh.h"
#include "framework/resource/CookedTree.h"

#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <string_view>
#include <unistd.h>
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

// The mesh file of an OBJ text, stamped with its source; empty with `error` when the text does
// not read as OBJ or the mesh file would not read back the same.
std::vector<uint8_t> MeshFileOf(const std::string& path, const std::string& text, std::string* error) {
    const Engine::ObjLoadResult obj = Engine::ObjLoader::Parse(text, path);
    if (!obj.Ok()) {
        *error = fmt::format("{}:{}: {}", path, obj.line, obj.error);
        return {};
    }
    const Engine::MeshSource source =
        Engine::MeshSource::Of(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::vector<uint8_t> file = Engine::MeshFile::Write(*obj.mesh, source);
    const Engine::MeshPtr back = Engine::MeshFile::Read(file.data(), file.size(), path, nullptr);
    if (!back || !SameMesh(*obj.mesh, *back)) {
        *error = path + ": the mesh file does not read back as the mesh";
        return {};
    }
    return file;
}

// The cooked tree of a template's or scene's JSON text; empty with `error` when the text is no
// JSON or the cooked tree would not read back as the same document.
std::vector<uint8_t> TreeOf(const std::string& path, const std::string& text, std::string* error) {
    const auto document = Framework::CookedTree::Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        *error = path + ": not valid JSON";
        return {};
    }
    const std::vector<uint8_t> source(text.begin(), text.end());
    std::vector<uint8_t> file = Framework::CookedTree::Write(document, source);
    const auto back = Framework::CookedTree::Read(file, source, nullptr);
    if (!back || *back != document) {
        *error = path + ": the cooked tree does not read back as the document";
        return {};
    }
    return file;
}

std::string CookMesh(const std::string& path, std::string bytes) {
    std::string error;
    const std::vector<uint8_t> file = MeshFileOf(path, bytes, &error);
    return file.empty() ? bytes : std::string(file.begin(), file.end());
}

// Writes `bytes` at `path` through a file of this process's own beside it, so a build that
// cooks at the same moment never sees half a file.
bool WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    const std::filesystem::path temp = Framework::CookedFile::TempPathFor(path, ::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            *error = fmt::format("can't write '{}'", temp.string());
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        *error = fmt::format("can't move '{}' to '{}': {}", temp.string(), path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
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
    if (EndsWith(relativePath, ".prefab") || EndsWith(relativePath, ".scene")) {
        std::string error;
        const std::vector<uint8_t> tree = TreeOf(relativePath, bytes, &error);
        return tree.empty() ? bytes : std::string(tree.begin(), tree.end());
    }
    if (EndsWith(relativePath, ".png")) {
        return CookTexture(relativePath, std::move(bytes));
    }
    return bytes;
}

bool AssetCooker::CookBeside(const std::filesystem::path& assetRoot, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(assetRoot, ec)) {
        *error = fmt::format("asset folder '{}' does not exist", assetRoot.string());
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(assetRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const bool mesh = path.extension() == ".obj";
        const bool tree = path.extension() == ".prefab" || path.extension() == ".scene";
        if (!it->is_regular_file() || (!mesh && !tree)) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string text;
        if (!in || !Engine::ReadWholeStream(in, text)) {
            *error = fmt::format("can't read '{}'", path.string());
            return false;
        }
        const fs::path cooked =
            mesh ? Framework::CookedMesh::Beside(path) : Framework::CookedTree::Beside(path);
        std::string why;
        const std::vector<uint8_t> file =
            mesh ? MeshFileOf(path.string(), text, &why) : TreeOf(path.string(), text, &why);
        if (file.empty()) {
            // The game reads the source and reports it; no stale cooked file may stand in for it.
            std::fprintf(stderr, "quarn-pack: not cooked: %s\n", why.c_str());
            std::error_code removeError;
            fs::remove(cooked, removeError);
            continue;
        }
        if (!WriteWhole(cooked, file, error)) {
            return false;
        }
    }
    if (ec) {
        *error = fmt::format("can't list '{}': {}", assetRoot.string(), ec.message());
        return false;
    }
    return true;
}

} // namespace QuarnPack
