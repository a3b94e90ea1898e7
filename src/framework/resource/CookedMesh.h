#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Framework {

// The build cooks every loose OBJ into a mesh file beside it ("Soil.obj" -> "Soil.qmesh"), as
// the pack stores it, so a game playing loose assets copies its meshes instead of parsing text.
// A cooked file is used only while it is current: no older than its source and made from the
// very bytes the source holds now. Anything else (stale, made from other bytes, damaged) is
// passed over with the reason, and the source is parsed as before.
class CookedMesh {
public:
    static constexpr const char* EXTENSION = ".qmesh";

    // Where the cooked form of `source` is kept.
    static std::filesystem::path Beside(const std::filesystem::path& source);
    // The mesh cooked beside `source`, named `name`, when that file is current for
    // `sourceBytes`; otherwise null, with `problem` naming the cooked file and why it was not
    // used (left empty when there is no cooked file at all).
    static Engine::MeshPtr LoadBeside(const std::filesystem::path& source,
                                      const std::vector<uint8_t>& sourceBytes, const std::string& name,
                                      std::string* problem);
};

} // namespace Framework
