#include "framework/resource/CookedMesh.h"

#include "engine/render/MeshFile.h"
#include "framework/resource/CookedFile.h"

namespace Framework {

std::filesystem::path CookedMesh::Beside(const std::filesystem::path& source) {
    std::filesystem::path cooked = source;
    return cooked.replace_extension(EXTENSION);
}

Engine::MeshPtr CookedMesh::LoadBeside(const std::filesystem::path& source,
                                       const std::vector<uint8_t>& sourceBytes, const std::string& name,
                                       std::string* problem) {
    const std::filesystem::path cooked = Beside(source);
    const std::optional<std::vector<uint8_t>> bytes = CookedFile::ReadIfNotOlder(cooked, source, problem);
    if (!bytes) {
        return nullptr;
    }
    const auto passOver = [&](const std::string& why) -> Engine::MeshPtr {
        if (problem) {
            *problem = CookedFile::Problem(cooked, source, why);
        }
        return nullptr;
    };
    const std::optional<Engine::MeshSource> madeFrom =
        Engine::MeshFile::ReadSource(bytes->data(), bytes->size());
    if (!madeFrom) {
        return passOver("is not a mesh file this game reads");
    }
    if (*madeFrom != Engine::MeshSource::Of(sourceBytes.data(), sourceBytes.size())) {
        return passOver("was made from other contents than its source holds");
    }
    std::string error;
    Engine::MeshPtr mesh = Engine::MeshFile::Read(bytes->data(), bytes->size(), name, &error);
    if (!mesh) {
        return passOver("is damaged (" + error + ")");
    }
    return mesh;
}

} // namespace Framework
