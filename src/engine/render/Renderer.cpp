#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

Renderer* g_Active = nullptr;

// Distance from the camera to where a draw's first instance stands (transparent sorting).
float DistanceTo(const Vector3& eye, const Matrix4& m) {
    return glm::length(Vector3(m[3]) - eye);
}

} // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : m_Backend(std::move(backend)) {
    if (g_Active) {
        Log::Warning("A second renderer replaces the active one");
    }
    g_Active = this;
    // Late in the frame's system order, so other systems' OnAfterLateUpdate run first.
    Runtime::AddSystem(this, 1000);
}

Renderer::~Renderer() {
    Runtime::RemoveSystem(this);
    if (g_Active == this) {
        g_Active = nullptr;
    }
}

Renderer* Renderer::GetActive() {
    return g_Active;
}

void Renderer::QueueInstanced(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                              const Matrix4* matrices, int count, const MaterialPropertyBlock* block,
                              bool castShadows, bool receiveShadows, int layer) {
    int blockIndex = -1;
    if (block && !block->IsEmpty()) {
        blockIndex = static_cast<int>(m_QueuedBlocks.size());
        m_QueuedBlocks.push_back(block->GetProperties());
    }
    const size_t first = m_QueuedMatrices.size();
    m_QueuedMatrices.insert(m_QueuedMatrices.end(), matrices, matrices + count);
    m_Queued.push_back(
        QueuedDraw{mesh, material, subMesh, first, count, blockIndex, castShadows, receiveShadows, layer});
}

void Renderer::CollectSceneRenderers() {
    m_SceneItems.clear();
    m_SceneMatrices.clear();
    for (MeshRenderer* renderer : SceneManager::FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->IsEnabled()) {
            continue;
        }
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
        if (!mesh || mesh->GetIndices().empty()) {
            continue;
        }
        const size_t matrixIndex = m_SceneMatrices.size();
        m_SceneMatrices.push_back(renderer->GetTransform()->GetLocalToWorldMatrix());
        const MaterialProperties* block =
            renderer->GetPropertyBlock().IsEmpty() ? nullptr : &renderer->GetPropertyBlock().GetProperties();
        for (int i = 0; i < mesh->GetSubMeshCount(); ++i) {
            const Material* material = renderer->GetMaterialFor(i).get();
            if (!material) {
                continue;
            }
            DrawItem item;
            item.mesh = mesh;
            item.subMesh = i;
            item.material = material;
            item.block = block;
            item.instanceCount = 1;
            item.castShadows = renderer->castShadows;
            item.receiveShadows = renderer->receiveShadows;
            item.layer = renderer->GetGameObject()->GetLayer();
            m_SceneItems.push_back(SceneItem{item, matrixIndex, 0});
        }
    }
}

LightSetup Renderer::MakeLight(const Camera& camera) const {
    LightSetup light;
    const DirectionalLight* sun = SceneManager::FindObjectOfType<DirectionalLight>();
    if (!sun || !sun->IsEnabled()) {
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
    const float radius = std::max(1.0f, sun->shadowDistance);
    Vector3 focus = eye + forward * radius;
    if (forward.y < -0.05f) {
        const float along = -eye.y / forward.y;
        if (along > 0 && along < camera.farClipPlane) {
            focus = eye + forward * along;
        }
    }
    const Vector3 up = std::abs(light.direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAtLH(focus - light.direction * radius * 2.0f, focus, up);
    const Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    light.worldToShadow = projection * view;
    return light;
}

void Renderer::BuildViewItems(const Camera& camera, std::vector<DrawItem>& out) {
    out.clear();
    const Vector3 eye = camera.GetTransform()->GetPosition();
    std::vector<std::pair<float, DrawItem>> transparent;
    const auto add = [&](const DrawItem& item) {
        if (!LayerMask::Contains(camera.cullingMask, item.layer)) {
            return;
        }
        if (item.material->IsTransparent()) {
            transparent.emplace_back(DistanceTo(eye, item.matrices[0]), item);
        } else {
            out.push_back(item);
        }
    };
    for (SceneItem& s : m_SceneItems) {
        s.item.matrices = &m_SceneMatrices[s.matrixIndex];
        add(s.item);
    }
    for (const QueuedDraw& q : m_Queued) {
        DrawItem item;
        item.mesh = q.mesh.get();
        item.subMesh = q.subMesh;
        item.material = q.material.get();
        item.block = q.blockIndex >= 0 ? &m_QueuedBlocks[static_cast<size_t>(q.blockIndex)] : nullptr;
        item.matrices = &m_QueuedMatrices[q.firstMatrix];
        item.instanceCount = q.count;
        item.castShadows = q.castShadows;
        item.receiveShadows = q.receiveShadows;
        item.layer = q.layer;
        add(item);
    }
    // Opaque: grouped by render queue, then material and mesh, to spare state changes.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->GetRenderQueue() != b.material->GetRenderQueue()) {
            return a.material->GetRenderQueue() < b.material->GetRenderQueue();
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        return a.mesh < b.mesh;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        if (a.second.material->GetRenderQueue() != b.second.material->GetRenderQueue()) {
            return a.second.material->GetRenderQueue() < b.second.material->GetRenderQueue();
        }
        return a.first > b.first;
    });
    for (const auto& t : transparent) {
        out.push_back(t.second);
    }
}

void Renderer::Render() {
    if (m_DrawingEnabled) {
        std::vector<Camera*> cameras;
        for (Camera* c : SceneManager::FindObjectsOfType<Camera>()) {
            if (c->IsEnabled()) {
                cameras.push_back(c);
            }
        }
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        CollectSceneRenderers();
        m_Backend->BeginFrame(Screen::GetWidth(), Screen::GetHeight());
        for (const Camera* camera : cameras) {
            ViewSetup view;
            view.worldToCamera = camera->GetWorldToCameraMatrix();
            view.projection = camera->GetProjectionMatrix();
            view.position = camera->GetTransform()->GetPosition();
            view.clearColor = camera->backgroundColor;
            view.clear = camera->clearFlags;
            view.target = camera->targetTexture.get();
            view.width = camera->GetPixelWidth();
            view.height = camera->GetPixelHeight();
            view.light = MakeLight(*camera);
            BuildViewItems(*camera, m_ViewItems);
            m_Backend->DrawView(view, m_ViewItems);
        }
        UiOverlay::Build(m_UiList);
        if (!m_UiList.commands.empty()) {
            m_Backend->DrawUi(m_UiList, Screen::GetWidth(), Screen::GetHeight());
        }
        m_Backend->EndFrame();
        ++m_DrawnFrames;
    }
    m_Queued.clear();
    m_QueuedMatrices.clear();
    m_QueuedBlocks.clear();
}

} // namespace Engine
