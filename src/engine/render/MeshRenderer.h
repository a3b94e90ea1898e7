#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <vector>

namespace Engine {

// Draws the object's MeshFilter mesh with one material per sub-mesh (the last material
// serves the sub-meshes beyond the list). Copied by Instantiate with shared materials.
class MeshRenderer : public ComponentT<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // A copy shares the materials, including this renderer's own copy, until it asks for its own.
    MeshRenderer(const MeshRenderer& other)
        : ComponentT(other), castShadows(other.castShadows), receiveShadows(other.receiveShadows),
          m_Materials(other.m_Materials), m_Block(other.m_Block) {}
    bool WantsFrameCalls() const override { return false; }

    // The first material, shared with whoever else uses it.
    const MaterialPtr& GetSharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& GetSharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // This renderer's own copy of its first material, made on first call (named
    // "<name> (Instance)"); changes to it touch no other renderer.
    MaterialPtr GetMaterial();
    // The material for a sub-mesh.
    const MaterialPtr& GetMaterialFor(int subMesh) const;

    // Copies `block` into the renderer; its values override the material's when drawn.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_Block = block; }
    // Copies the renderer's block into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_Block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return m_Block; }

    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::vector<MaterialPtr> m_Materials;
    MaterialPropertyBlock m_Block;
    bool m_OwnsFirstMaterial = false;
};

} // namespace Engine
