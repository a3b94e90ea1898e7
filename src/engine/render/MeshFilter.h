#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter final : public ComponentT<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : m_Mesh(std::move(mesh)) {}
    bool WantsFrameCalls() const override { return false; }
    // Tells a renderer added before this filter where its mesh is.
    void OnEnable() override;

    const MeshPtr& GetMesh() const { return m_Mesh; }
    void SetMesh(MeshPtr mesh) { m_Mesh = std::move(mesh); }

private:
    MeshPtr m_Mesh;
};

} // namespace Engine
