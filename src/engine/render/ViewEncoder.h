#pragma once

#include "engine/render/DrawDevice.h"
#include "engine/render/PartBatcher.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// Turns a view's draw items and the UI list into device requests, asking only for what
// changed: a program, its per-draw inputs, a texture, a vertex array or where its instances
// start are asked for again only when they differ from what the device already holds. Counts
// draw calls, instances, API calls and triangles into the frame's statistics.
class ViewEncoder {
public:
    explicit ViewEncoder(DrawDevice& device) : m_Device(device) {}

    void DrawView(const ViewSetup& view, const std::vector<DrawItem>& items, RenderStats& stats);
    void DrawUi(const UiDrawList& list, int width, int height, RenderStats& stats);

private:
    // What one program holds, as far as we set it.
    // A view's camera, light and time as the scene shader reads them.
    struct ViewValues {
        Matrix4 viewProjection{1.0f};
        Matrix4 worldToShadow{1.0f};
        Vector3 lightDir{0, 0, 0}, lightColor{0, 0, 0}, ambient{0, 0, 0};
        float shadowStrength = 0;
        float time = 0;
    };
    struct ProgramState {
        std::array<Vector4, static_cast<size_t>(SceneUniform::Count)> values{};
        uint32_t known = 0; // a bit per SceneUniform
        uint64_t view = 0;  // the view its camera and light were set for
        ViewValues viewValues;
        bool viewKnown = false;
    };
    // The bits of the ViewUniforms in which `now` differs from what the program holds.
    static uint32_t ChangedViewValues(const ProgramState& program, const ViewValues& now);

    // The shadow casters among the items, one draw per mesh whatever their materials (the pass
    // writes depth only), appended after the items' own instances in m_Upload.
    void GatherShadowCasters(const std::vector<DrawItem>& items);
    // Runs of small shadow draws become one draw each of a mesh joining them.
    void JoinShadowCasters();
    void DrawShadowPass(const ViewSetup& view, RenderStats& stats);
    void DrawItemNow(const DrawItem& item, size_t firstInstance, RenderStats& stats);
    void BindMeshAndInstances(const Mesh& mesh, size_t firstInstance, bool shadowPass, RenderStats& stats);
    void CountDraw(const DrawItem& item, RenderStats& stats);

    DrawDevice& m_Device;
    std::vector<size_t> m_FirstInstance; // per item of the view, then per shadow draw
    std::vector<DrawItem> m_Upload;      // the view's items, then its shadow draws
    size_t m_FirstShadow = 0;            // in m_Upload
    std::vector<int> m_ShadowDrawOf;     // per item of the view, its shadow draw (-1: none)
    std::vector<InstanceData> m_ShadowInstances;
    PartBatcher m_ShadowParts; // small casters of any material join in one shadow draw
    std::vector<ProgramState> m_Programs;
    // Per mesh slot (mesh.backendHandle) and pass (main, shadow): where its instance attributes
    // point, -1 unknown; for the mesh of that serial (a slot a mesh gave back serves another).
    struct InstancePointers {
        uint64_t mesh = 0;
        std::array<long long, 2> pass{-1, -1};
    };
    std::vector<InstancePointers> m_MeshInstancePointers;
    uint64_t m_ViewSerial = 0;
    ViewValues m_ViewValues; // this view's
    int m_Program = -1;
    const Mesh* m_BoundMesh = nullptr;
    bool m_BoundForShadows = false;
    const Texture* m_MainTexture = nullptr;
    bool m_MainTextureKnown = false;
};

} // namespace Engine
