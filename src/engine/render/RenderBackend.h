#pragma once

#include "engine/render/Camera.h"
#include "engine/render/InstanceData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// One draw the renderer hands to a backend: a sub-mesh drawn once per instance. Objects that
// share mesh, sub-mesh, material and settings come as one item with many instances.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    // Overrides of the material's inputs other than the per-instance ones (the first
    // instance's block); may be null.
    const MaterialProperties* block = nullptr;
    const InstanceData* instances = nullptr; // instanceCount matrices, colours and UV offsets
    int instanceCount = 1;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    // Out of the camera's sight: only its shadow, which may fall into sight, is drawn.
    bool shadowOnly = false;
};

// The sun of a view, ready for the shaders.
struct LightSetup {
    bool enabled = false;
    Vector3 direction{0, -1, 0}; // where the light travels
    Vector3 color{1, 1, 1};      // colour times intensity
    Vector3 ambient{0.5f, 0.5f, 0.5f};
    bool shadows = false;
    float shadowStrength = 0.6f;
    Matrix4 worldToShadow{1.0f}; // world to the shadow map's clip space
};

// One camera's view of the frame.
struct ViewSetup {
    Matrix4 worldToCamera{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Color clearColor{0, 0, 0, 1};
    CameraClear clear = CameraClear::Color;
    Texture* target = nullptr; // null: the screen (drawn at the frame's scene size)
    float time = 0;            // scaled game time in seconds, for spinning instances
    int width = 1;
    int height = 1;
    LightSetup light;
};

// What the last drawn frame cost: draw calls (shadow pass and UI included), instances drawn,
// GL calls (the recording backend counts the calls the GL backend would make) and triangles.
struct RenderStats {
    int drawCalls = 0;
    long long instances = 0;
    int glCalls = 0;
    long long triangles = 0;
};

// Where frames go: the GL backend draws them, the recording backend only notes each draw.
// Called on the main thread, in this order every drawn frame: BeginFrame, DrawView per
// camera (opaque items first, then transparent ones back to front), DrawUi, EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame for a screen of width x height pixels.
    virtual void BeginFrame(int width, int height) = 0;
    // The size the views drawn to the screen have this frame, set before BeginFrame: the
    // screen's own size, or less, and then the backend upscales the scene under the UI.
    void SetSceneSize(int width, int height) { m_SceneSize = {width, height}; }
    glm::ivec2 GetSceneSize() const { return m_SceneSize; }
    // Draws one camera's items into its target.
    virtual void DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) = 0;
    // Draws the UI over the screen in one pass.
    virtual void DrawUi(const UiDrawList& list, int width, int height) = 0;
    // Ends the frame (the window host presents it).
    virtual void EndFrame() = 0;

    // Warm-up: make a mesh, a material's shader and textures, or a texture ready to draw.
    virtual void Prepare(const Mesh& /*mesh*/) {}
    virtual void Prepare(const Material& /*material*/) {}
    virtual void Prepare(const Texture& /*texture*/) {}

    // What the last finished frame cost.
    const RenderStats& GetStats() const { return m_LastStats; }

    // The last frame's pixels (RGBA, top row first); false when the backend has none.
    virtual bool ReadFramePixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
        return false;
    }

protected:
    // The frame being drawn: reset in BeginFrame, kept as the last frame's in EndFrame.
    RenderStats m_Stats;
    void KeepStats() { m_LastStats = m_Stats; }
    glm::ivec2 m_SceneSize{0, 0}; // 0 x 0: the screen's size

private:
    RenderStats m_LastStats;
};

} // namespace Engine
