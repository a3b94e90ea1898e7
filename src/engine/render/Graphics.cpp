#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

namespace Engine {

void Graphics::DrawMeshInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                                 const Matrix4* matrices, int count, const MaterialPropertyBlock* block,
                                 bool castShadows, bool receiveShadows, int layer) {
    // A request over the limit is refused whole, not cut down to the first MAX_INSTANCES.
    if (count > MAX_INSTANCES) {
        Log::Error("DrawMeshInstanced: {} instances asked for, at most {} a call; nothing drawn", count,
                   MAX_INSTANCES);
        return;
    }
    // Drawing nothing is no error. This stands before the null checks because an empty vector's
    // data() may be null.
    if (count <= 0) {
        return;
    }
    if (!mesh || !material || !matrices) {
        Log::Error("DrawMeshInstanced: no {}; nothing drawn", !mesh       ? "mesh"
                                                              : !material ? "material"
                                                                          : "matrices");
        return;
    }
    if (subMesh < 0 || subMesh >= mesh->GetSubMeshCount()) {
        Log::Error("DrawMeshInstanced: mesh '{}' has no sub-mesh {}; nothing drawn", mesh->GetName(),
                   subMesh);
        return;
    }
    if (Renderer* renderer = Renderer::GetActive()) {
        renderer->QueueInstanced(mesh, subMesh, material, matrices, count, block, castShadows, receiveShadows,
                                 layer);
    }
}

void Graphics::DrawMeshInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                                 const std::vector<Matrix4>& matrices, int count,
                                 const MaterialPropertyBlock* block, bool castShadows, bool receiveShadows,
                                 int layer) {
    // Checked here because the pointer form can't know how many matrices there are. Asking for
    // fewer is fine: count 4 with 10 matrices passes on the first 4. A negative count gets through
    // and is dropped by the pointer form.
    if (count > static_cast<int>(matrices.size())) {
        Log::Error("DrawMeshInstanced: {} instances asked for but only {} matrices given; nothing drawn",
                   count, matrices.size());
        return;
    }
    DrawMeshInstanced(mesh, subMesh, material, matrices.data(), count, block, castShadows, receiveShadows,
                      layer);
}

void Graphics::DrawMesh(const MeshPtr& mesh, const Matrix4& matrix, const MaterialPtr& material, int layer,
                        int subMesh, const MaterialPropertyBlock* block) {
    // The one matrix is passed as an array of length 1, with shadows both cast and received.
    DrawMeshInstanced(mesh, subMesh, material, &matrix, 1, block, true, true, layer);
}

void Graphics::Prepare(const MeshPtr& mesh) {
    if (Renderer* r = Renderer::GetActive(); r && mesh) {
        r->GetBackend().Prepare(*mesh);
    }
}

void Graphics::Prepare(const MaterialPtr& material) {
    if (Renderer* r = Renderer::GetActive(); r && material) {
        r->GetBackend().Prepare(*material);
    }
}

void Graphics::Prepare(const TexturePtr& texture) {
    if (Renderer* r = Renderer::GetActive(); r && texture) {
        r->GetBackend().Prepare(*texture);
    }
}

void Graphics::PrepareBuiltInShaders() {
    for (const char* shader : {Shaders::LIT, Shaders::LIT_UV_OFFSET, Shaders::LIT_UV_OFFSET_LAYERS,
                               Shaders::BUILD_DISSOLVE, Shaders::UNLIT, Shaders::UNLIT_TRANSPARENT}) {
        Prepare(std::make_shared<Material>(shader));
    }
}

} // namespace Engine
