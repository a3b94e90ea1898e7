#include "engine/render/null/RecordingBackend.h"

#include <algorithm>

namespace Engine {

void RecordingBackend::BeginFrame(int /*width*/, int /*height*/) {
    // The callback is empty because a slot here has no GPU buffers behind it to delete.
    m_MeshSlots.Reclaim([](uint32_t) {});
    // Only the count goes back to zero; m_Draws keeps its size, so entries past the count are
    // stale and must be read through GetDraws.
    m_DrawCount = 0;
    m_Views.clear();
    m_UiCommands = 0;
    m_Stats = RenderStats{};
}

void RecordingBackend::EndFrame() {
    KeepStats();
    ++m_Frames;
}

void RecordingBackend::Prepare(const Mesh& mesh) {
    ++m_Prepared;
    BindMesh(mesh, false);
}

void RecordingBackend::Prepare(const Material& material) {
    ++m_Prepared;
    int program = -1;
    UseProgram(material.GetShaderName(), program);
}

void RecordingBackend::Prepare(const Texture& /*texture*/) {
    ++m_Prepared;
}

void RecordingBackend::Record(const DrawItem& item, int viewIndex, const Texture* target) {
    if (m_DrawCount == m_Draws.size()) {
        // A record is reused frame after frame by whatever is drawn in its place: its names get
        // room for any mesh's, material's or shader's up front.
        constexpr size_t NAME_ROOM = 64;
        DrawRecord& made = m_Draws.emplace_back();
        made.meshName.reserve(NAME_ROOM);
        made.materialName.reserve(NAME_ROOM);
        made.shaderName.reserve(NAME_ROOM);
    }
    DrawRecord& r = m_Draws[m_DrawCount++];
    r.mesh = item.mesh;
    r.meshName = item.mesh->GetName();
    r.subMesh = item.subMesh;
    r.material = item.material;
    r.materialName = item.material->GetName();
    r.shaderName = item.material->GetShaderName();
    r.instanceCount = item.instanceCount;
    r.layer = item.layer;
    r.castShadows = item.castShadows;
    r.receiveShadows = item.receiveShadows;
    r.viewIndex = viewIndex;
    r.target = target;
    if (item.block) {
        r.block = *item.block;
    } else {
        r.block.Clear();
    }
    r.firstPosition = Vector3(item.instances[0].matrix[3]);
    r.firstColor = item.instances[0].color;
    r.firstUvOffset = item.instances[0].uvOffset;
}

void RecordingBackend::DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) {
    const int viewIndex = static_cast<int>(m_Views.size());
    m_Views.push_back(view);
    for (const DrawItem& item : items) {
        if (m_KeepDraws && !item.shadowOnly) {
            Record(item, viewIndex, view.target);
        }
    }
    m_Encoder.DrawView(view, items, m_Stats);
}

void RecordingBackend::DrawUi(const UiDrawList& list, int width, int height) {
    m_UiCommands += list.commands.size();
    m_Encoder.DrawUi(list, width, height, m_Stats);
}

int RecordingBackend::UploadInstances(const std::vector<DrawItem>& /*items*/) {
    return 3;
}

int RecordingBackend::BeginShadowPass(const ViewSetup& /*view*/) {
    return 11;
}

int RecordingBackend::BeginView(const ViewSetup& view) {
    // A color clear gives 10 in total, a depth clear 9 and no clear 8.
    const int clears = view.clear == CameraClear::Color ? 2 : view.clear == CameraClear::Depth ? 1 : 0;
    return 8 + clears;
}

int RecordingBackend::UseProgram(const std::string& shaderName, int& program) {
    // Names are only ever appended, so a shader keeps its index for the backend's lifetime, across
    // frames too.
    auto it = std::find(m_Shaders.begin(), m_Shaders.end(), shaderName);
    if (it == m_Shaders.end()) {
        m_Shaders.push_back(shaderName);
        it = m_Shaders.end() - 1;
    }
    program = static_cast<int>(it - m_Shaders.begin());
    return 1;
}

int RecordingBackend::BindMesh(const Mesh& mesh, bool /*shadowPass*/) {
    // Slots as the GL backend hands them out, so that the encoder tells meshes apart the same way.
    if (mesh.backendOwner != this || mesh.backendHandle == 0) {
        m_MeshSlots.Take(mesh, this);
    }
    return 1;
}

long long RecordingBackend::GetInstanceTotal() const {
    long long total = 0;
    for (const DrawRecord& r : GetDraws()) {
        total += r.instanceCount;
    }
    return total;
}

} // namespace Engine
