#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <string_view>

namespace Engine {

// What reading a Wavefront OBJ text gave: a mesh, or an error with its line number.
struct ObjLoadResult {
    MeshPtr mesh;
    std::string error; // empty on success
    int line = 0;      // 1-based line of the error, 0 when the error is not about one line
    bool Ok() const { return mesh != nullptr; }
};

// Reads meshes from Wavefront OBJ text: positions, normals, texture coordinates and
// polygon faces (fanned into triangles); each group ("g", "o" or "usemtl") becomes a
// sub-mesh. Coordinates are taken as they stand, in the engine's frame. Faces without
// normals get flat ones. Materials libraries, smoothing groups, lines and points are ignored.
class ObjLoader {
public:
    // Parses OBJ text; `name` becomes the mesh name.
    static ObjLoadResult Parse(std::string_view text, const std::string& name = {});
    // Reads and parses a file; null with "<path>:<line>: <error>" logged when it fails.
    static MeshPtr LoadFile(const std::string& path);
};

} // namespace Engine
