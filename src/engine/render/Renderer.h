#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/DrawCandidate.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/PartBatcher.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScale.h"
#include "engine/render/UiCommandMerger.h"

#include <memory>
#include <vector>

namespace Engine {

// The frame system that draws the scenes: after every LateUpdate it draws each enabled
// camera in depth order (mesh renderers and this frame's Graphics draws whose layer the
// camera sees), then the UI list over the screen. While it lives it receives Graphics'
// draws. One renderer at a time.
class Mesh;
class MeshRenderer;
class Transform;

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

    // Draws one frame now (the frame loop calls it after LateUpdate, except in steps the
    // screen will not show, which only drop what they queued).
    void Render();
    void OnAfterLateUpdate() override { Render(); }

    // A Graphics draw for this frame (checked by Graphics).
    void QueueInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                        const Matrix4* matrices, int count, const MaterialPropertyBlock* block,
                        bool castShadows, bool receiveShadows, int layer);

    // False only when a sphere lies wholly outside every view of the last drawn frame and its
    // shadow can fall in none of them (true before the first frame): work that only shows, as
    // the poses of an animator out of sight, may wait while nobody could see it.
    bool MayBeInSight(const Vector3& center, float radius) const;

    // What the last drawn frame cost (from the backend).
    const RenderStats& GetStats() const { return m_Backend->GetStats(); }
    // How many pixels the scene is drawn with (the window host feeds it the frames' lengths).
    RenderScale& GetRenderScale() { return m_Scale; }
    const RenderScale& GetRenderScale() const { return m_Scale; }

private:
    using Candidate = DrawCandidate;
    // A camera's opaque candidates sorted as they were last frame: while the scene keeps its
    // renderers and their materials, checking the order is all a frame pays.
    struct OpaqueOrder {
        std::vector<uint32_t> order;
        const Camera* camera = nullptr; // the camera and mask it was sorted for
        uint32_t cullingMask = 0;
    };
    // How far a camera has gone since it last turned or changed its lens: while a renderer's
    // box is as it was, what a view found of it holds until the camera has gone as far as the
    // nearest plane deciding it lay. Epochs are the renderer's own serials, never reused.
    struct ViewTravel {
        const Camera* camera = nullptr;
        Quaternion turn{0, 0, 0, 0}; // the camera's rotation
        Matrix4 lens{0.0f};          // its projection
        Vector3 eye{0, 0, 0};
        float travel = 0;
        uint64_t epoch = 0;
        // Shadows also depend on the light and on the lowest receiver in sight.
        uint64_t shadowEpoch = 0;
        Vector3 light{0, 0, 0};
        float floor = 0;
    };
    // What a candidate's place in the opaque order depends on.
    struct ShapeKey {
        uint64_t keyHigh = 0, keyLow = 0, order = 0;
        int layer = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    static ShapeKey ShapeOf(const Candidate& c);
    // A candidate a camera sees, with what its sorting needs.
    struct Visible {
        uint32_t candidate = 0;
        float distance = 0;
        bool shadowOnly = false; // out of sight, cast shadows
    };

    // Where a scene renderer's candidates stood in the table last frame (its place in the
    // list of renderers): while it is the same renderer at the same place, unchanged, what it
    // wrote there still holds and the frame copies nothing of it.
    struct SceneSlot {
        const MeshRenderer* renderer = nullptr;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    void CollectCameras();
    // Brings the scene's part of the candidate table up to date, touching only renderers that
    // changed, moved or changed place; notes whether the table's shape changed.
    void CollectSceneRenderers();
    // Writes a renderer's candidates and instances at `first` of the table, noting whether
    // what they replace sorted alike.
    void WriteScene(const RendererDrawCache& cache, uint32_t first);
    // Appends this frame's Graphics draws after the scene's candidates and notes whether they
    // sort as last frame's did.
    void AppendQueued();
    // True while what `cache` was made from is as it was, but for where the renderer stands.
    static bool IsCurrent(const MeshRenderer& renderer, const Mesh& mesh, RendererDrawCache& cache);
    // True while the renderer's materials are those, as they were, the cache was made from.
    static bool MaterialsAsWere(const MeshRenderer& renderer, RendererDrawCache& cache);
    // Where a renderer's mesh placed by `matrix` may be seen, at any angle of its spin.
    static Frustum::WorldBox PlaceBox(const Mesh& mesh, const Matrix4& matrix, const Spin& spin);
    // Brings a current cache to where the renderer's transform stands now.
    static void Move(const Mesh& mesh, const Transform& transform, RendererDrawCache& cache);
    // Makes the renderer's candidates, its instances and its box again.
    static void Refill(const MeshRenderer& renderer, const Mesh& mesh, RendererDrawCache& cache);
    LightSetup MakeLight(const Camera& camera) const;
    // The camera's draws; when the light casts shadows, those out of its sight that cast
    // shadows into the light's shadow map too.
    void BuildViewItems(const Camera& camera, const LightSetup& light, OpaqueOrder& opaque,
                        ViewTravel& travel);
    // Notes how far the camera went since last frame; a turn or another lens starts afresh.
    void Travel(const Camera& camera, ViewTravel& travel);
    // A fresh serial for view epochs.
    uint64_t NextEpoch() { return ++m_Epochs; }
    // What one view of the last drawn frame could see: its frustum, and where shadows fall.
    struct Sight {
        Frustum frustum;
        Vector3 light{0, -1, 0}; // where the light travels
        float floor = 0;         // the lowest receiver of shadows in sight
        bool shadows = false;
        bool boundedShadows = false; // false: the light falls too level to bound its shadows
    };
    // The lowest height a receiver of shadows in this view reaches.
    float LowestReceiver() const;
    // True unless a box's shadow, thrown along `light` down to `floor`, lies wholly outside.
    // `clearance`, when given, gets how far the view may move while the answer holds.
    static bool ShadowMayReach(const Frustum& frustum, const Vector3& light, float floor,
                               const Frustum::WorldBox& box, float* clearance = nullptr);
    // Drops from this view's shadow casters out of sight those whose shadow can't fall in it.
    void KeepShadowsInSight(const Frustum& frustum, const LightSetup& light, float floor, ViewTravel& travel);
    // The lowest height a candidate's instances reach.
    float LowestPoint(const Candidate& c) const;
    // Appends the visible candidates as draws, merging neighbours that can share one.
    void EmitDraws(const std::vector<Visible>& visible);
    // Runs of small single draws of one material, from the view's first item to `end`, become
    // one draw each of a mesh that joins them.
    void JoinParts(size_t end);
    // True unless a single instance lies wholly outside the frustum.
    bool MaySee(const Frustum& frustum, const Candidate& c, const ViewTravel& travel) const;
    bool CanShare(const Candidate& a, const Candidate& b) const;
    // Draw order of two candidates that sort alike.
    bool Before(uint32_t a, uint32_t b) const;
    // The opaque draw order of two candidates, both in sight or both only casting shadows.
    bool OpaqueBefore(uint32_t a, uint32_t b) const;
    // Fills the sort key of a candidate whose mesh, material and settings are set.
    static void SetSortKey(Candidate& c);
    // Brings `cache` to the sorted order of this frame's opaque candidates the camera can draw.
    void SortOpaque(const Camera& camera, OpaqueOrder& cache);

    std::unique_ptr<RenderBackend> m_Backend;
    RenderScale m_Scale;
    bool m_DrawingEnabled = true;
    int m_DrawnFrames = 0;
    // This frame's candidates and their instances: the scene's renderers (one instance each,
    // at the candidate's own index; kept between frames), then this frame's Graphics draws.
    // Every list keeps its storage between frames.
    std::vector<Candidate> m_Candidates;
    std::vector<InstanceData> m_Instances;
    size_t m_SceneCount = 0;
    std::vector<SceneSlot> m_Slots; // per place in the list of renderers
    size_t m_SlotsUsed = 0;
    // Graphics draws queued until the frame is drawn (instances counted from the queue's start).
    std::vector<Candidate> m_Queued;
    std::vector<InstanceData> m_QueuedInstances;
    // Graphics draws keep their mesh and material alive until they are drawn.
    std::vector<MeshPtr> m_QueuedMeshes;
    std::vector<MaterialPtr> m_QueuedMaterials;
    std::vector<MaterialProperties> m_QueuedBlocks;
    size_t m_QueuedBlockCount = 0;
    std::vector<Camera*> m_Cameras;
    std::vector<OpaqueOrder> m_OpaqueOrders; // per camera, in drawing order
    std::vector<ViewTravel> m_Travels;       // per camera, in drawing order
    uint64_t m_Epochs = 0;
    std::vector<uint8_t> m_Eligible; // per candidate, while an order is checked
    // Whether this frame's candidates are, as the opaque order sees them, last frame's: then
    // last frame's orders hold without a check. The scene's part is compared where it is
    // written; the Graphics draws' against last frame's.
    bool m_SameShape = false;
    std::vector<ShapeKey> m_QueuedShape;
    std::vector<ShapeKey> m_LastQueuedShape;
    std::vector<Sight> m_Sights; // the last drawn frame's views
    std::vector<Visible> m_ShadowOnly;
    std::vector<Visible> m_Opaque;
    std::vector<Visible> m_Transparent;
    std::vector<InstanceData> m_ViewInstances;
    std::vector<DrawItem> m_ViewItems;
    UiDrawList m_UiList;
    PartBatcher m_Parts;
    UiCommandMerger m_UiMerger;
};

} // namespace Engine
