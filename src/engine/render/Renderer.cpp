#include "engine/render/Renderer.h"
#include "engine/core/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <tuple>

namespace Engine {

namespace {

Renderer* g_ActiveRenderer = nullptr;

// Distance from the camera to where a draw's first instance stands (transparent sorting).
float DistanceTo(const Vector3& eye, const Matrix4& m) {
    // Column 3 of the matrix is its translation, so rotation and scale play no part in the
    // distance.
    return glm::length(Vector3(m[3]) - eye);
}

} // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : m_Backend(std::move(backend)) {
    if (g_ActiveRenderer) {
        Log::Warning("A second renderer replaces the active one");
    }
    g_ActiveRenderer = this;
    // Late in the frame's system order, so other systems' OnAfterLateUpdate run first.
    Runtime::AddSystem(this, 1000);
}

Renderer::~Renderer() {
    Runtime::RemoveSystem(this);
    if (g_ActiveRenderer == this) {
        g_ActiveRenderer = nullptr;
    }
}

Renderer* Renderer::GetActive() {
    return g_ActiveRenderer;
}

void Renderer::QueueInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                              const Matrix4* matrices, int count, const MaterialPropertyBlock* block,
                              bool castShadows, bool receiveShadows, int layer) {
    Candidate c;
    c.mesh = mesh.get();
    c.material = material.get();
    c.subMesh = subMesh;
    c.count = count;
    c.layer = layer;
    c.castShadows = castShadows;
    c.receiveShadows = receiveShadows;
    InstanceOverrides overrides;
    if (block && !block->IsEmpty()) {
        overrides = InstanceOverrides::From(*block);
        // Slots are reused frame after frame, so copying a block into one costs no allocation
        // once its names have been seen.
        if (m_QueuedBlockCount == m_QueuedBlocks.size()) {
            m_QueuedBlocks.emplace_back();
        }
        m_QueuedBlocks[m_QueuedBlockCount] = block->GetProperties();
        c.block = &m_QueuedBlocks[m_QueuedBlockCount];
        ++m_QueuedBlockCount;
        c.alone = overrides.hasOthers;
    }
    SetSortKey(c);
    c.firstInstance = static_cast<uint32_t>(m_QueuedInstances.size());
    // Every instance takes the same values but for its matrix.
    InstanceData values;
    overrides.Apply(*material, values);
    for (int i = 0; i < count; ++i) {
        InstanceData& d = m_QueuedInstances.emplace_back(values);
        d.matrix = matrices[i];
    }
    m_Queued.push_back(c);
    m_QueuedMeshes.push_back(mesh);
    m_QueuedMaterials.push_back(material);
}

// Sorts a copy of the camera list, since the comparison looks positions up in the original, which
// must keep its order meanwhile.
void Renderer::CollectCameras() {
    m_Cameras.clear();
    for (Camera* c : Camera::GetAllCameras()) {
        m_Cameras.push_back(c);
    }
    // By depth, ties in enable order (std::sort with an order of its own, as a stable sort
    // would take a buffer from the heap every frame).
    const auto& all = Camera::GetAllCameras();
    std::sort(m_Cameras.begin(), m_Cameras.end(), [&all](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) {
            return a->depth < b->depth;
        }
        // Equal depths compare positions in the full list: cameras at places 0 and 2 with the same
        // depth stay in that order.
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    });
}

// Inline: it runs for every renderer every frame, and is used here only.
inline bool Renderer::IsCurrent(const MeshRenderer& renderer, const Mesh& mesh, RendererDrawCache& cache) {
    // A mesh's version moves with every change of its data, its sub-meshes among them.
    if (!cache.valid || cache.drawVersion != renderer.GetDrawVersion() ||
        cache.meshSerial != mesh.GetSerial() || cache.meshVersion != mesh.GetVersion() ||
        cache.layer != renderer.GetGameObject()->GetLayer() || cache.castShadows != renderer.castShadows ||
        cache.receiveShadows != renderer.receiveShadows) {
        return false;
    }
    // While no material anywhere changed, the renderer's are as they were.
    return cache.materialEpoch == Material::GetChangeEpoch() || MaterialsAsWere(renderer, cache);
}

bool Renderer::MaterialsAsWere(const MeshRenderer& renderer, RendererDrawCache& cache) {
    for (size_t i = 0; i < cache.entries.size(); ++i) {
        const RendererDrawCache::Entry& e = cache.entries[i];
        const Material* material = renderer.GetMaterialFor(static_cast<int>(i)).get();
        const bool same = material ? e.materialSerial == material->GetSerial() &&
                                         e.materialVersion == material->GetProperties().GetVersion() &&
                                         e.renderQueue == material->GetRenderQueue()
                                   : e.materialSerial == 0;
        if (!same) {
            return false;
        }
    }
    cache.materialEpoch = Material::GetChangeEpoch();
    return true;
}

Frustum::WorldBox Renderer::PlaceBox(const Mesh& mesh, const Matrix4& matrix, const Spin& spin) {
    const Frustum::WorldBox box = Frustum::Place(mesh.GetBounds(), matrix);
    return spin.IsOn() ? Spin::Sweep(box, matrix) : box;
}

void Renderer::Move(const Mesh& mesh, const Transform& transform, RendererDrawCache& cache) {
    const Matrix4& matrix = transform.GetLocalToWorldMatrix();
    cache.transformStamp = transform.GetChangeStamp();
    cache.box = PlaceBox(mesh, matrix, cache.spin);
    cache.bottom = Frustum::Bottom(cache.box);
    cache.inView = {};
    cache.shadowReach = {};
    for (RendererDrawCache::Entry& e : cache.entries) {
        e.instance.matrix = matrix;
    }
}

void Renderer::Refill(const MeshRenderer& renderer, const Mesh& mesh, RendererDrawCache& cache) {
    const Transform* transform = renderer.GetTransform();
    const Matrix4& matrix = transform->GetLocalToWorldMatrix();
    const InstanceOverrides& overrides = renderer.GetBlockOverrides();
    const MaterialProperties* block =
        renderer.GetPropertyBlock().IsEmpty() ? nullptr : &renderer.GetPropertyBlock().GetProperties();
    cache.valid = true;
    cache.transformStamp = transform->GetChangeStamp();
    cache.meshSerial = mesh.GetSerial();
    cache.meshVersion = mesh.GetVersion();
    cache.drawVersion = renderer.GetDrawVersion();
    cache.materialEpoch = Material::GetChangeEpoch();
    cache.layer = renderer.GetGameObject()->GetLayer();
    cache.castShadows = renderer.castShadows;
    cache.receiveShadows = renderer.receiveShadows;
    cache.spin = renderer.GetSpin();
    cache.box = PlaceBox(mesh, matrix, cache.spin);
    cache.bottom = Frustum::Bottom(cache.box);
    cache.inView = {};
    cache.shadowReach = {};
    cache.entries.resize(static_cast<size_t>(mesh.GetSubMeshCount()));
    cache.drawn = 0;
    for (size_t i = 0; i < cache.entries.size(); ++i) {
        RendererDrawCache::Entry& e = cache.entries[i];
        const Material* material = renderer.GetMaterialFor(static_cast<int>(i)).get();
        e.materialSerial = material ? material->GetSerial() : 0;
        if (!material) {
            continue;
        }
        ++cache.drawn;
        e.materialVersion = material->GetProperties().GetVersion();
        e.renderQueue = material->GetRenderQueue();
        Candidate& c = e.candidate;
        c = Candidate{};
        c.mesh = &mesh;
        c.material = material;
        c.block = block;
        c.box = &cache.box;
        c.owner = &cache;
        c.subMesh = static_cast<int>(i);
        c.count = 1;
        c.layer = cache.layer;
        c.castShadows = renderer.castShadows;
        c.receiveShadows = renderer.receiveShadows;
        c.alone = overrides.hasOthers;
        c.order = renderer.GetSerial();
        SetSortKey(c);
        e.instance = InstanceData{};
        e.instance.matrix = matrix;
        overrides.Apply(*material, e.instance);
        if (cache.spin.IsOn()) {
            e.instance.uvOffset.z = cache.spin.radiansPerSecond;
            e.instance.uvOffset.w = cache.spin.since;
        }
    }
}

Renderer::ShapeKey Renderer::ShapeOf(const Candidate& c) {
    return ShapeKey{c.keyHigh, c.keyLow, c.order, c.layer};
}

void Renderer::WriteScene(const RendererDrawCache& cache, uint32_t first) {
    uint32_t at = first;
    for (const RendererDrawCache::Entry& e : cache.entries) {
        if (e.materialSerial == 0) {
            continue;
        }
        if (at < m_Candidates.size()) {
            Candidate& c = m_Candidates[at];
            m_SameShape = m_SameShape && ShapeOf(c) == ShapeOf(e.candidate);
            c = e.candidate;
            m_Instances[at] = e.instance;
        } else {
            m_SameShape = false;
            m_Candidates.push_back(e.candidate);
            m_Instances.push_back(e.instance);
        }
        m_Candidates[at].firstInstance = at;
        ++at;
    }
}

void Renderer::CollectSceneRenderers() {
    // What is past the scene's part is last frame's Graphics draws, dropped when it was drawn.
    m_SameShape = true;
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::GetAllRenderers();
    if (m_Slots.size() < renderers.size()) {
        m_Slots.resize(renderers.size());
    }
    uint32_t next = 0;
    for (size_t k = 0; k < renderers.size(); ++k) {
        const MeshRenderer* renderer = renderers[k];
        SceneSlot& slot = m_Slots[k];
        const MeshFilter* filter = renderer->GetMeshFilter();
        const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
        if (!mesh || mesh->GetIndices().empty()) {
            slot = SceneSlot{renderer, next, 0};
            continue;
        }
        RendererDrawCache& cache = renderer->GetDrawCache();
        bool remade = false;
        if (!IsCurrent(*renderer, *mesh, cache)) {
            Refill(*renderer, *mesh, cache);
            cache.moved = true;
            remade = true;
        } else if (const Transform* transform = renderer->GetGameObject()->GetTransform();
                   cache.transformStamp != transform->GetChangeStamp()) {
            Move(*mesh, *transform, cache);
            cache.moved = true;
        } else {
            cache.moved = false;
        }
        const bool placed = slot.renderer == renderer && slot.first == next && slot.count == cache.drawn;
        if (!placed || remade) {
            WriteScene(cache, next);
        } else if (cache.moved) {
            // Only its instances' matrices changed.
            uint32_t at = next;
            for (const RendererDrawCache::Entry& e : cache.entries) {
                if (e.materialSerial != 0) {
                    m_Instances[at++].matrix = e.instance.matrix;
                }
            }
        }
        slot = SceneSlot{renderer, next, cache.drawn};
        next += cache.drawn;
    }
    // Places past the list's end describe nothing now.
    for (size_t k = renderers.size(); k < m_SlotsUsed; ++k) {
        m_Slots[k] = SceneSlot{};
    }
    m_SlotsUsed = renderers.size();
    if (next != m_Candidates.size()) {
        m_SameShape = false;
        m_Candidates.resize(next);
        m_Instances.resize(next);
    }
    m_SceneCount = next;
}

void Renderer::AppendQueued() {
    m_QueuedShape.clear();
    const auto base = static_cast<uint32_t>(m_Instances.size());
    for (const Candidate& queued : m_Queued) {
        Candidate& c = m_Candidates.emplace_back(queued);
        c.firstInstance += base;
        m_QueuedShape.push_back(ShapeOf(c));
    }
    m_Instances.insert(m_Instances.end(), m_QueuedInstances.begin(), m_QueuedInstances.end());
    m_SameShape = m_SameShape && m_QueuedShape == m_LastQueuedShape;
    std::swap(m_QueuedShape, m_LastQueuedShape);
}

LightSetup Renderer::MakeLight(const Camera& camera) const {
    LightSetup light;
    const DirectionalLight* sun = DirectionalLight::GetSun();
    // With no sun, full white ambient and a black light colour are used, and shadows stay off.
    if (!sun) {
        light.ambient = {1, 1, 1};
        light.color = {0, 0, 0};
        return light;
    }
    light.enabled = true;
    light.direction = sun->GetDirection();
    light.color = Vector3(sun->color) * sun->intensity;
    light.ambient = Vector3(sun->ambientColor);
    light.shadows = sun->shadows;
    light.shadowStrength = sun->shadowStrength;
    // The shadow map covers a square around where the camera looks at the ground.
    const Transform* t = camera.GetTransform();
    const Vector3 eye = t->GetPosition();
    const Vector3 forward = t->GetForward();
    // At least 1, so a zero or negative distance can't flatten the shadow box built below.
    const float radius = std::max(1.0f, sun->shadowDistance);
    Vector3 focus = eye + forward * radius;
    // Follows the view ray down to the plane y = 0: an eye at height 10 with forward.y of -0.5
    // reaches it after 20 units. A view that is level or upward, an eye below the plane (negative
    // step) or a hit beyond the far plane keeps the focus `radius` ahead of the eye.
    if (forward.y < -0.05f) {
        const float along = -eye.y / forward.y;
        if (along > 0 && along < camera.farClipPlane) {
            focus = eye + forward * along;
        }
    }
    // The look-at matrix needs an up vector that isn't parallel to the light, so a nearly vertical
    // light uses z instead of y.
    const Vector3 up = std::abs(light.direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // With a unit direction the light's eye stands two radii before the focus and the depth range
    // ends two radii behind it. A radius of 30 gives a box 60 wide and 60 high, seen from 60 units
    // back, with depth from 0.1 to 120.
    const Matrix4 view = glm::lookAtLH(focus - light.direction * radius * 2.0f, focus, up);
    const Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    light.worldToShadow = projection * view;
    return light;
}

bool Renderer::Before(uint32_t a, uint32_t b) const {
    // The scene's renderers draw before this frame's Graphics draws; renderers in the order
    // they were made, Graphics draws in the order they came.
    const bool queuedA = a >= m_SceneCount;
    const bool queuedB = b >= m_SceneCount;
    if (queuedA != queuedB) {
        return queuedB;
    }
    const uint64_t oa = m_Candidates[a].order;
    const uint64_t ob = m_Candidates[b].order;
    return oa != ob ? oa < ob : a < b;
}

void Renderer::SetSortKey(Candidate& c) {
    // The queue fits 16 bits with room on both sides; serials count objects made in a run.
    const auto queue = static_cast<uint64_t>(c.material->GetRenderQueue() + 32768) & 0xFFFF;
    c.transparent = c.material->IsTransparent();
    c.keyHigh = queue << 48 | (c.material->GetSerial() & 0xFFFFFFFFFFFF);
    c.keyLow = (c.mesh->GetSerial() & 0xFFFFFFFFFFF) << 20 |
               (static_cast<uint64_t>(c.subMesh) & 0xFFFF) << 3 | static_cast<uint64_t>(c.alone) << 2 |
               static_cast<uint64_t>(c.castShadows) << 1 | static_cast<uint64_t>(c.receiveShadows);
}

bool Renderer::OpaqueBefore(uint32_t a, uint32_t b) const {
    const Candidate& ca = m_Candidates[a];
    const Candidate& cb = m_Candidates[b];
    if (ca.keyHigh != cb.keyHigh) {
        return ca.keyHigh < cb.keyHigh;
    }
    if (ca.keyLow != cb.keyLow) {
        return ca.keyLow < cb.keyLow;
    }
    return Before(a, b);
}

void Renderer::SortOpaque(const Camera& camera, OpaqueOrder& cache) {
    if (m_SameShape && cache.camera == &camera && cache.cullingMask == camera.cullingMask) {
        return;
    }
    cache.camera = &camera;
    cache.cullingMask = camera.cullingMask;
    m_Eligible.assign(m_Candidates.size(), 0);
    size_t count = 0;
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        const Candidate& c = m_Candidates[i];
        if (LayerMask::Contains(camera.cullingMask, c.layer) && !c.transparent) {
            m_Eligible[i] = 1;
            ++count;
        }
    }
    // Last frame's order still holds when it names as many candidates, all of them drawable by
    // this camera, in strictly rising order (so each once).
    bool valid = cache.order.size() == count;
    for (size_t k = 0; valid && k < cache.order.size(); ++k) {
        const uint32_t i = cache.order[k];
        valid = i < m_Candidates.size() && m_Eligible[i] && (k == 0 || OpaqueBefore(cache.order[k - 1], i));
    }
    if (valid) {
        return;
    }
    cache.order.clear();
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        if (m_Eligible[i]) {
            cache.order.push_back(static_cast<uint32_t>(i));
        }
    }
    std::sort(cache.order.begin(), cache.order.end(),
              [this](uint32_t a, uint32_t b) { return OpaqueBefore(a, b); });
}

// Neither side may be `alone`, as a merged item carries just the first candidate's block.
// Per-instance values may differ, since each instance brings its own.
bool Renderer::CanShare(const Candidate& a, const Candidate& b) const {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material && !a.alone && !b.alone &&
           a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows;
}

void Renderer::EmitDraws(const std::vector<Visible>& visible) {
    size_t i = 0;
    while (i < visible.size()) {
        const Candidate& first = m_Candidates[visible[i].candidate];
        DrawItem item;
        item.mesh = first.mesh;
        item.subMesh = first.subMesh;
        item.material = first.material;
        item.block = first.block;
        item.castShadows = first.castShadows;
        item.receiveShadows = first.receiveShadows;
        item.layer = first.layer;
        item.shadowOnly = visible[i].shadowOnly;
        // The view's instances never move: room for all of them was made at the view's start.
        item.instances = m_ViewInstances.data() + m_ViewInstances.size();
        int count = 0;
        size_t j = i;
        do {
            const Candidate& c = m_Candidates[visible[j].candidate];
            const InstanceData* from = &m_Instances[c.firstInstance];
            if (c.count == 1) {
                m_ViewInstances.push_back(*from);
            } else {
                m_ViewInstances.insert(m_ViewInstances.end(), from, from + c.count);
            }
            count += c.count;
            ++j;
        } while (j < visible.size() && visible[j].shadowOnly == item.shadowOnly &&
                 CanShare(first, m_Candidates[visible[j].candidate]) &&
                 count + m_Candidates[visible[j].candidate].count <= Graphics::MAX_INSTANCES);
        item.instanceCount = count;
        m_ViewItems.push_back(item);
        i = j;
    }
}

void Renderer::JoinParts(size_t end) {
    // Items move down over the ones joined into others. A run's instances lie one after another
    // already, one per part, and a joined item keeps its first's.
    const size_t kept = m_Parts.JoinRuns(m_ViewItems.data(), end, false, [](size_t, size_t) {});
    m_ViewItems.erase(m_ViewItems.begin() + static_cast<std::ptrdiff_t>(kept),
                      m_ViewItems.begin() + static_cast<std::ptrdiff_t>(end));
}

namespace {

// What `sight` holds for a view, found again when it no longer may. What moved this frame
// likely moves again: it is only tested, at the cost of the answer alone.
template <class Test>
bool Recall(const RendererDrawCache& cache, RendererDrawCache::Sight& sight, uint64_t view, float travel,
            Test&& test) {
    if (cache.moved) {
        return test(nullptr);
    }
    if (sight.view != view || !(travel < sight.until)) {
        float clearance = 0;
        sight.answer = test(&clearance);
        sight.view = view;
        // A little short of the plane, for the rounding of the travel summed.
        sight.until = travel + clearance * 0.999f - 1e-4f;
    }
    return sight.answer;
}

} // namespace

void Renderer::Travel(const Camera& camera, ViewTravel& travel) {
    const Quaternion turn = camera.GetTransform()->GetRotation();
    const Matrix4& lens = camera.GetProjectionMatrix();
    const Vector3 eye = camera.GetTransform()->GetPosition();
    // Far travel is summed with less precision: start afresh now and then.
    constexpr float MAX_TRAVEL = 1000.0f;
    if (travel.camera != &camera || !Math::SameBits(turn, travel.turn) ||
        !Math::SameBits(lens, travel.lens) || travel.travel > MAX_TRAVEL) {
        travel.camera = &camera;
        travel.turn = turn;
        travel.lens = lens;
        travel.travel = 0;
        travel.epoch = NextEpoch();
        travel.shadowEpoch = NextEpoch();
    } else {
        travel.travel += glm::length(eye - travel.eye);
    }
    travel.eye = eye;
}

bool Renderer::MaySee(const Frustum& frustum, const Candidate& c, const ViewTravel& travel) const {
    if (c.owner) {
        return Recall(*c.owner, c.owner->inView, travel.epoch, travel.travel, [&](float* clearance) {
            return clearance ? frustum.MayContain(*c.box, *clearance) : frustum.MayContain(*c.box);
        });
    }
    // Graphics draws of many instances are few and usually spread over the view: kept whole.
    return c.count != 1 || frustum.MayContain(c.mesh->GetBounds(), m_Instances[c.firstInstance].matrix);
}

inline float Renderer::LowestPoint(const Candidate& c) const {
    if (c.owner) {
        return c.owner->bottom;
    }
    float lowest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < c.count; ++k) {
        const Matrix4& matrix = m_Instances[c.firstInstance + static_cast<uint32_t>(k)].matrix;
        lowest = std::min(lowest, Frustum::Bottom(c.mesh->GetBounds(), matrix));
    }
    return lowest;
}

float Renderer::LowestReceiver() const {
    float floor = std::numeric_limits<float>::infinity();
    for (const std::vector<Visible>* list : {&m_Opaque, &m_Transparent}) {
        for (const Visible& v : *list) {
            if (m_Candidates[v.candidate].receiveShadows) {
                floor = std::min(floor, LowestPoint(m_Candidates[v.candidate]));
            }
        }
    }
    return floor;
}

bool Renderer::ShadowMayReach(const Frustum& frustum, const Vector3& light, float floor,
                              const Frustum::WorldBox& box, float* clearance) {
    // The margin holds the soft edge the shadow map's filter gives.
    constexpr float MARGIN = 1.0f;
    const float top = 2 * box.center[1] - Frustum::Bottom(box);
    const float along = std::max(0.0f, (top - floor) / -light.y);
    if (!std::isfinite(along)) {
        if (clearance) {
            *clearance = std::numeric_limits<float>::infinity();
        }
        return false;
    }
    return clearance ? frustum.MayContainSwept(box, light * along, MARGIN, *clearance)
                     : frustum.MayContainSwept(box, light * along, MARGIN);
}

void Renderer::KeepShadowsInSight(const Frustum& frustum, const LightSetup& light, float floor,
                                  ViewTravel& travel) {
    // Light falling almost level throws shadows too far to bound.
    if (m_ShadowOnly.empty() || light.direction.y > -0.01f) {
        return;
    }
    if (!Math::SameBits(light.direction, travel.light) || !Math::SameBits(floor, travel.floor)) {
        travel.light = light.direction;
        travel.floor = floor;
        travel.shadowEpoch = NextEpoch();
    }
    // A shadow falls on what receives shadows in sight, so never below the lowest of that: a
    // caster out of sight matters only when the box it sweeps along the light down to there
    // reaches into the view.
    size_t kept = 0;
    for (const Visible& v : m_ShadowOnly) {
        const Candidate& c = m_Candidates[v.candidate];
        bool keep = c.count != 1;
        if (!keep && c.owner) {
            keep = Recall(*c.owner, c.owner->shadowReach, travel.shadowEpoch, travel.travel,
                          [&](float* clearance) {
                              return ShadowMayReach(frustum, light.direction, floor, *c.box, clearance);
                          });
        } else if (!keep) {
            const Frustum::WorldBox box =
                Frustum::Place(c.mesh->GetBounds(), m_Instances[c.firstInstance].matrix);
            keep = ShadowMayReach(frustum, light.direction, floor, box);
        }
        if (keep) {
            m_ShadowOnly[kept++] = v;
        }
    }
    m_ShadowOnly.resize(kept);
}

bool Renderer::MayBeInSight(const Vector3& center, float radius) const {
    if (m_DrawnFrames == 0) {
        return true;
    }
    Frustum::WorldBox box;
    for (int i = 0; i < 3; ++i) {
        box.center[i] = center[i];
        box.axes[i][i] = radius;
    }
    for (const Sight& sight : m_Sights) {
        if (sight.frustum.MayContain(box) || (sight.shadows && !sight.boundedShadows) ||
            (sight.boundedShadows && ShadowMayReach(sight.frustum, sight.light, sight.floor, box))) {
            return true;
        }
    }
    return false;
}

void Renderer::BuildViewItems(const Camera& camera, const LightSetup& light, OpaqueOrder& opaque,
                              ViewTravel& travel) {
    const bool castsShadows = light.enabled && light.shadows;
    m_ViewItems.clear();
    m_ViewInstances.clear();
    // Each candidate's instances come into the view once at most: with room for all of them,
    // the items' pointers into the list hold while it fills.
    if (m_ViewInstances.capacity() < m_Instances.size()) {
        m_ViewInstances.reserve(m_Instances.size());
    }
    m_Opaque.clear();
    m_ShadowOnly.clear();
    m_Transparent.clear();
    const Vector3 eye = camera.GetTransform()->GetPosition();
    const Frustum frustum(camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix());
    Travel(camera, travel);
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        const Candidate& c = m_Candidates[i];
        if (c.transparent && LayerMask::Contains(camera.cullingMask, c.layer) && MaySee(frustum, c, travel)) {
            m_Transparent.push_back(
                Visible{static_cast<uint32_t>(i), DistanceTo(eye, m_Instances[c.firstInstance].matrix)});
        }
    }
    // Opaque: grouped by render queue, then material, mesh and settings, so that what can
    // share a draw lies side by side and state changes are few. What is out of sight goes
    // last, so the order of what is drawn stays as it would be.
    SortOpaque(camera, opaque);
    for (const uint32_t i : opaque.order) {
        const Candidate& c = m_Candidates[i];
        if (MaySee(frustum, c, travel)) {
            m_Opaque.push_back(Visible{i, 0, false});
        } else if (c.castShadows && castsShadows) {
            m_ShadowOnly.push_back(Visible{i, 0, true});
        }
    }
    // Light falling almost level throws shadows too far to bound: then every caster is kept.
    const bool boundedShadows = castsShadows && light.direction.y <= -0.01f;
    const float floor = boundedShadows ? LowestReceiver() : std::numeric_limits<float>::infinity();
    KeepShadowsInSight(frustum, light, floor, travel);
    m_Sights.push_back(Sight{frustum, light.direction, floor, castsShadows, boundedShadows});
    m_Opaque.insert(m_Opaque.end(), m_ShadowOnly.begin(), m_ShadowOnly.end());
    // Transparent: back to front within a queue; only neighbours in that order share a draw.
    std::sort(m_Transparent.begin(), m_Transparent.end(), [this](const Visible& va, const Visible& vb) {
        const int qa = m_Candidates[va.candidate].material->GetRenderQueue();
        const int qb = m_Candidates[vb.candidate].material->GetRenderQueue();
        if (qa != qb) {
            return qa < qb;
        }
        if (va.distance != vb.distance) {
            return va.distance > vb.distance;
        }
        return Before(va.candidate, vb.candidate);
    });
    EmitDraws(m_Opaque);
    {
        // Joined meshes made anew as the view changes are counted on their own.
        AllocationCounter::Aside joins;
        JoinParts(m_ViewItems.size());
    }
    EmitDraws(m_Transparent);
}

void Renderer::Render() {
    if (m_DrawingEnabled && Runtime::IsDrawnStep()) {
        CollectCameras();
        CollectSceneRenderers();
        AppendQueued();
        m_Sights.clear();
        const glm::ivec2 scene = m_Scale.SceneSize(Screen::GetWidth(), Screen::GetHeight());
        m_Backend->SetSceneSize(scene.x, scene.y);
        m_Backend->BeginFrame(Screen::GetWidth(), Screen::GetHeight());
        m_OpaqueOrders.resize(m_Cameras.size());
        m_Travels.resize(m_Cameras.size());
        for (size_t k = 0; k < m_Cameras.size(); ++k) {
            const Camera* camera = m_Cameras[k];
            ViewSetup view;
            view.worldToCamera = camera->GetWorldToCameraMatrix();
            view.projection = camera->GetProjectionMatrix();
            view.position = camera->GetTransform()->GetPosition();
            view.clearColor = camera->backgroundColor;
            view.clear = camera->clearFlags;
            view.target = camera->targetTexture.get();
            view.width = view.target ? camera->GetPixelWidth() : scene.x;
            view.height = view.target ? camera->GetPixelHeight() : scene.y;
            view.light = MakeLight(*camera);
            view.time = Time::GetTime();
            BuildViewItems(*camera, view.light, m_OpaqueOrders[k], m_Travels[k]);
            m_Backend->DrawView(view, m_ViewItems);
        }
        UiOverlay::Build(m_UiList);
        const UiDrawList& ui = m_UiMerger.Merge(m_UiList);
        if (!ui.commands.empty()) {
            m_Backend->DrawUi(ui, Screen::GetWidth(), Screen::GetHeight());
        }
        m_Backend->EndFrame();
        m_Parts.EndFrame();
        ++m_DrawnFrames;
    }
    // The scene's part of the table stays for the next frame.
    m_Candidates.resize(m_SceneCount);
    m_Instances.resize(m_SceneCount);
    m_Queued.clear();
    m_QueuedInstances.clear();
    m_QueuedMeshes.clear();
    m_QueuedMaterials.clear();
    m_QueuedBlockCount = 0;
}

} // namespace Engine
