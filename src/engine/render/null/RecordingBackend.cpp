#include "engine/render/null/RecordingBackend.h"

namespace Engine {

void RecordingBackend::BeginFrame(int /*width*/, int /*height*/) {
    m_Draws.clear();
    m_Views.clear();
    m_UiCommands = 0;
}

void RecordingBackend::DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) {
    const int viewIndex = static_cast<int>(m_Views.size());
    m_Views.push_back(view);
    for (const DrawItem& item : items) {
        DrawRecord r;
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
        r.target = view.target;
        if (item.block) {
            r.block = *item.block;
        }
        r.firstPosition = Vector3(item.matrices[0][3]);
        m_Draws.push_back(std::move(r));
    }
}

void RecordingBackend::DrawUi(const UiDrawList& list, int /*width*/, int /*height*/) {
    m_UiCommands += list.commands.size();
}

long long RecordingBackend::GetInstanceTotal() const {
    long long total = 0;
    for (const DrawRecord& r : m_Draws) {
        total += r.instanceCount;
    }
    return total;
}

} // namespace Engine
