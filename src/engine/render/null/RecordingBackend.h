#pragma once

#include "engine/render/RenderBackend.h"

#include <string>
#include <vector>

namespace Engine {

// One draw as the recording backend saw it.
struct DrawRecord {
    const Mesh* mesh = nullptr;
    std::string meshName;
    int subMesh = 0;
    const Material* material = nullptr;
    std::string materialName;
    std::string shaderName;
    int instanceCount = 0;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    int viewIndex = 0;               // which camera of the frame, in drawing order
    const Texture* target = nullptr; // null: the screen
    MaterialProperties block;        // the property block's values, empty when none
    Vector3 firstPosition{0, 0, 0};  // where the first instance stands
};

// A backend with no window and no GPU: draws nothing, remembers every draw of the last
// frame (and counts all frames). Every test and headless run uses it.
class RecordingBackend : public RenderBackend {
public:
    void BeginFrame(int width, int height) override;
    void DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) override;
    void DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override { ++m_Frames; }
    void Prepare(const Mesh& mesh) override {
        ++m_Prepared;
        (void)mesh;
    }
    void Prepare(const Material& material) override {
        ++m_Prepared;
        (void)material;
    }
    void Prepare(const Texture& texture) override {
        ++m_Prepared;
        (void)texture;
    }

    // Draws of the last (or current) frame, in order.
    const std::vector<DrawRecord>& GetDraws() const { return m_Draws; }
    // The views of the last frame, in order.
    const std::vector<ViewSetup>& GetViews() const { return m_Views; }
    // UI commands drawn in the last frame.
    size_t GetUiCommandCount() const { return m_UiCommands; }
    int GetFrameCount() const { return m_Frames; }
    int GetPreparedCount() const { return m_Prepared; }
    // Total instances drawn in the last frame.
    long long GetInstanceTotal() const;

private:
    std::vector<DrawRecord> m_Draws;
    std::vector<ViewSetup> m_Views;
    size_t m_UiCommands = 0;
    int m_Frames = 0;
    int m_Prepared = 0;
};

} // namespace Engine
