#include "framework/resource/CookedMesh.h"

#include "engine/core/FileBytes.h"
#include "engine/render/MeshFile.h"

#include <fmt/format.h>
#include <fstream>

namespace Framework {

namespace {

Engine::MeshPtr PassOver(std::string* problem, const std::filesystem::path& cooked,
                         const std::filesystem::path& source, const std::string& why) {
    if (problem) {
        *problem = fmt::format("The cooked mesh '{}' {}: parsing '{}' instead. Rebuild the cooked file "
                               "(build the game again, or run quarn-pack --beside on the asset folder).",
                               cooked.string(), why, source.string());
    }
    return nullptr;
}

} // namespace

std::filesystem::path CookedMesh::Beside(const std::filesystem::path& source) {
    std::filesystem::path cooked = source;
    return cooked.replace_extension(EXTENSION);
}

bool CookedMesh::IsCookedFile(const std::filesystem::path& path) {
    return path.extension() == EXTENSION;
}

Engine::MeshPtr CookedMesh::LoadBeside(const std::filesystem::path& source,
                                       const std::vector<uint8_t>& sourceBytes, const std::string& name,
                                       std::string* problem) {
    namespace fs = std::filesystem;
    const fs::path cooked = Beside(source);
    std::error_code ec;
    const fs::file_time_type cookedTime = fs::last_write_time(cooked, ec);
    if (ec) {
        return nullptr; // none cooked: nothing to report
    }
    const fs::file_time_type sourceTime = fs::last_write_time(source, ec);
    if (!ec && cookedTime < sourceTime) {
        return PassOver(problem, cooked, source, "is older than its source");
    }
    std::ifstream in(cooked, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in || !Engine::ReadWholeStream(in, bytes)) {
        return PassOver(problem, cooked, source, "can't be read");
    }
    const std::optional<Engine::MeshSource> madeFrom =
        Engine::MeshFile::ReadSource(bytes.data(), bytes.size());
    if (!madeFrom) {
        return PassOver(problem, cooked, source, "is not a mesh file this game reads");
    }
    if (*madeFrom != Engine::MeshSource::Of(sourceBytes.data(), sourceBytes.size())) {
        return PassOver(problem, cooked, source, "was made from other contents than its source holds");
    }
    std::string error;
    Engine::MeshPtr mesh = Engine::MeshFile::Read(bytes.data(), bytes.size(), name, &error);
    if (!mesh) {
        return PassOver(problem, cooked, source, "is damaged (" + error + ")");
    }
    return mesh;
}

} // namespace Framework
