#pragma once

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Engine {

// Immediate drawing without scene objects: draws asked for during a frame are drawn by
// every camera that sees their layer when the frame renders, then forgotten.
class Graphics {
public:
    // The most instances one instanced draw may have.
    static constexpr int MAX_INSTANCES = 1023;

    // Draws `count` copies of a sub-mesh, one per matrix, in one instanced draw. More than
    // MAX_INSTANCES, a missing mesh or material or a bad sub-mesh logs an error and draws
    // nothing. The matrices and the block are copied.
    static void DrawMeshInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                                  const Matrix4* matrices, int count,
                                  const MaterialPropertyBlock* block = nullptr, bool castShadows = true,
                                  bool receiveShadows = true, int layer = 0);
    static void DrawMeshInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                                  const std::vector<Matrix4>& matrices, int count,
                                  const MaterialPropertyBlock* block = nullptr, bool castShadows = true,
                                  bool receiveShadows = true, int layer = 0);
    // One mesh at one place.
    static void DrawMesh(const MeshPtr& mesh, const Matrix4& matrix, const MaterialPtr& material,
                         int layer = 0, int subMesh = 0, const MaterialPropertyBlock* block = nullptr);

    // Warm-up during loading: uploads meshes and textures and builds shaders now rather than
    // at the first draw that needs them. Does nothing without an active renderer.
    static void Prepare(const MeshPtr& mesh);
    static void Prepare(const MaterialPtr& material);
    static void Prepare(const TexturePtr& texture);
    // Builds every built-in shader.
    static void PrepareBuiltInShaders();
};

} // namespace Engine
