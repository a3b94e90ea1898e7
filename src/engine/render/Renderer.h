#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace Engine {

// The frame system that draws the scenes: after every LateUpdate it draws each enabled
// camera in depth order (mesh renderers and this frame's Graphics draws whose layer the
// camera sees), then the UI list over the screen. While it lives it receives Graphics'
// draws. One renderer at a time.
class Renderer : public FrameSystem {
public:
    // Takes the backend; registers with the frame loop.
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that takes Graphics' draws, null when none exists.
    static Renderer* GetActive();

    RenderBackend& GetBackend() { return *m_Backend; }
    // Template helper for tests: the backend as its concrete type.
    template <class T> T& GetBackendAs() { return static_cast<T&>(*m_Backend); }

    // Off while the app is in the background: frames run but nothing is drawn.
    void SetDrawingEnabled(bool enabled) { m_DrawingEnabled = enabled; }
    bool IsDrawingEnabled() const { return m_DrawingEnabled; }
    // How many frames were drawn.
    int GetDrawnFrames() const { return m_DrawnFrames; }

    // Draws one frame now (the frame loop calls it after LateUpdate).
    void Render();
    void OnAfterLateUpdate() override { Render(); }

    // A Graphics draw for this frame (checked by Graphics).
    void QueueInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                        const Matrix4* matrices, int count, const MaterialPropertyBlock* block,
                        bool castShadows, bool receiveShadows, int layer);

private:
    struct QueuedDraw {
        MeshPtr mesh;
        MaterialPtr material;
        int subMesh;
        size_t firstMatrix;
        int count;
        int blockIndex; // -1: none
        bool castShadows;
        bool receiveShadows;
        int layer;
    };
    struct SceneItem {
        DrawItem item;
        size_t matrixIndex;
        float distance;
    };

    void CollectSceneRenderers();
    LightSetup MakeLight(const Camera& camera) const;
    void BuildViewItems(const Camera& camera, std::vector<DrawItem>& out);

    std::unique_ptr<RenderBackend> m_Backend;
    bool m_DrawingEnabled = true;
    int m_DrawnFrames = 0;
    // This frame's Graphics draws; matrices and blocks stored side by side and reused.
    std::vector<QueuedDraw> m_Queued;
    std::vector<Matrix4> m_QueuedMatrices;
    std::vector<MaterialProperties> m_QueuedBlocks;
    // Mesh renderers of the scenes, gathered once per frame.
    std::vector<SceneItem> m_SceneItems;
    std::vector<Matrix4> m_SceneMatrices;
    std::vector<DrawItem> m_ViewItems;
    UiDrawList m_UiList;
};

} // namespace Engine
