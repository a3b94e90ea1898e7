#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawCandidate.h"
#include "engine/render/InstanceData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Spin.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Draws the object's MeshFilter mesh with one material per sub-mesh (the last material
// serves the sub-meshes beyond the list). Copied by Instantiate with shared materials.
class MeshRenderer final : public ComponentT<MeshRenderer> {
public:
    MeshRenderer() : m_Serial(NextSerial()) {}
    explicit MeshRenderer(MaterialPtr material) : m_Serial(NextSerial()) {
        SetSharedMaterial(std::move(material));
    }
    // A copy shares the materials, including this renderer's own copy, until it asks for its own.
    MeshRenderer(const MeshRenderer& other)
        : ComponentT(other), castShadows(other.castShadows), receiveShadows(other.receiveShadows),
          m_Materials(other.m_Materials), m_Block(other.m_Block), m_BlockInstance(other.m_BlockInstance),
          m_Serial(NextSerial()) {
        // Room for its draws comes with the copy (a sub-mesh a material), not in its first frame
        // on screen: copies made ahead in a pool then draw without allocating.
        m_DrawCache.entries.reserve(std::max<size_t>(m_Materials.size(), 1));
    }
    ~MeshRenderer() override;
    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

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
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the renderer's block into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_Block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return m_Block; }

    // Turns the drawn mesh steadily about the world's up axis through the object's origin,
    // `degreesPerSecond` from the scaled game time `since` on (when it stood as the transform
    // places it). The shaders turn it: the transform stays as it is and the frame pays nothing.
    void SetSpin(float degreesPerSecond, float since);
    // Ends the turn: the mesh stands as the transform places it again.
    void StopSpin() {
        m_Spin = Spin{};
        ++m_DrawVersion;
    }
    const Spin& GetSpin() const { return m_Spin; }

    // Bumped whenever the materials, the block, the spin or the mesh filter are set.
    uint64_t GetDrawVersion() const { return m_DrawVersion; }

    // What the block sets per instance, read once when the block is set.
    const InstanceOverrides& GetBlockOverrides() const { return m_BlockInstance; }
    // Bumped whenever the block is set.
    uint64_t GetBlockVersion() const { return m_BlockVersion; }

    // The object's MeshFilter, null when it has none.
    MeshFilter* GetMeshFilter() const { return m_Filter.Get(); }
    void SetMeshFilter(MeshFilter* filter);

    // Order of creation (a template's copies are made in tree order): renderers that draw
    // alike are drawn in this order, so that coplanar surfaces overlap the same way every frame.
    uint64_t GetSerial() const { return m_Serial; }

    // Every enabled renderer in an active object, in enable order.
    static const std::vector<MeshRenderer*>& GetAllRenderers();

    // Kept by the Renderer between frames; a copy starts without one.
    RendererDrawCache& GetDrawCache() const { return m_DrawCache; }

    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::vector<MaterialPtr> m_Materials;
    MaterialPropertyBlock m_Block;
    InstanceOverrides m_BlockInstance;
    Ref<MeshFilter> m_Filter;
    uint64_t m_Serial = 0;
    uint64_t m_BlockVersion = 0;
    uint64_t m_DrawVersion = 1;
    Spin m_Spin;
    mutable RendererDrawCache m_DrawCache;

    static uint64_t NextSerial() {
        static uint64_t serial = 0;
        return ++serial;
    }
    bool m_OwnsFirstMaterial = false;
};

} // namespace Engine
