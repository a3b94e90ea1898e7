#pragma once

#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The binary mesh of the asset pack: what an OBJ gave, stored so that loading is a copy.
// Layout (little endian): "QMSH", version u32, vertex count u32, index count u32, sub-mesh
// count u32; per sub-mesh its first index u32, index count u32, name length u32 and name;
// then per vertex eight floats (position, normal, uv); then the indices u32.
class MeshFile {
public:
    static constexpr uint32_t VERSION = 1;

    // True when the bytes start like a mesh file.
    static bool IsMeshFile(const uint8_t* data, size_t size);
    // The mesh of a mesh file, named `name`; null with `error` when the file is broken.
    static MeshPtr Read(const uint8_t* data, size_t size, const std::string& name, std::string* error);
    // The mesh file of `mesh`.
    static std::vector<uint8_t> Write(const Mesh& mesh);
};

} // namespace Engine
