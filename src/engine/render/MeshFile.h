#pragma once

#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What a mesh file was made from: the length and content hash of its source's bytes, so a
// cooked file can be told from one made from an older or another source.
struct MeshSource {
    uint64_t size = 0;
    uint64_t hash = 0;
    // The stamp of `size` bytes at `data`.
    static MeshSource Of(const uint8_t* data, size_t size);
    bool operator==(const MeshSource&) const = default;
};

// The binary mesh of the asset pack and of the cooked files beside loose OBJs: what an OBJ
// gave, stored so that loading is a copy.
// Layout (little endian): "QMSH", version u32, vertex count u32, index count u32, sub-mesh
// count u32, source size u64, source hash u64; per sub-mesh its first index u32, index count
// u32, name length u32 and name; then per vertex eight floats (position, normal, uv); then the
// indices u32.
class MeshFile {
public:
    static constexpr uint32_t VERSION = 3;

    // True when the bytes start like a mesh file.
    static bool IsMeshFile(const uint8_t* data, size_t size);
    // The mesh of a mesh file, named `name`; null with `error` when the file is broken.
    static MeshPtr Read(const uint8_t* data, size_t size, const std::string& name, std::string* error);
    // The source stamp in a mesh file's header; none when the header is not one of this version.
    static std::optional<MeshSource> ReadSource(const uint8_t* data, size_t size);
    // The mesh file of `mesh`, made from `source`.
    static std::vector<uint8_t> Write(const Mesh& mesh, const MeshSource& source = {});
};

} // namespace Engine
