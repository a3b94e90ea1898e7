#pragma once

#include "engine/render/DrawDevice.h"
#include "engine/render/MeshSlots.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ViewEncoder.h"

#include <bit>
#include <span>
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
    Vector4 firstColor{1, 1, 1, 1};  // the first instance's "_Color"
    Vector4 firstUvOffset{0, 0, 0, 0};
};

// A backend with no window and no GPU: draws nothing, remembers every draw of the last
// frame (and counts all frames). Every test and headless run uses it. It runs frames through
// the same encoder as the GL backend, so its statistics are the GL backend's.
class RecordingBackend : public RenderBackend, private DrawDevice {
public:
    // `keepDraws` false: only the figures are kept, no draw records (a headless game, which
    // never reads them, pays nothing for their names).
    explicit RecordingBackend(bool keepDraws = true) : m_KeepDraws(keepDraws) {}

    void BeginFrame(int width, int height) override;
    void DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) override;
    void DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override;
    void Prepare(const Mesh& mesh) override;
    void Prepare(const Material& material) override;
    void Prepare(const Texture& texture) override;

    // Draws of the last (or current) frame, in order (none unless draws are kept).
    std::span<const DrawRecord> GetDraws() const { return {m_Draws.data(), m_DrawCount}; }
    // The views of the last frame, in order.
    const std::vector<ViewSetup>& GetViews() const { return m_Views; }
    // UI commands drawn in the last frame.
    size_t GetUiCommandCount() const { return m_UiCommands; }
    int GetFrameCount() const { return m_Frames; }
    int GetPreparedCount() const { return m_Prepared; }
    // Total instances drawn in the last frame.
    long long GetInstanceTotal() const;

private:
    // DrawDevice: no calls, the counts the GL backend's calls come to.
    int UploadInstances(const std::vector<DrawItem>& items) override;
    int BeginShadowPass(const ViewSetup& view) override;
    int EndShadowPass() override { return 1; }
    int BeginView(const ViewSetup& view) override;
    int UseProgram(const std::string& shaderName, int& program) override;
    int SetViewUniforms(const ViewSetup& /*view*/, uint32_t which) override { return std::popcount(which); }
    int SetUniform(SceneUniform /*which*/, const Vector4& /*value*/) override { return 1; }
    int SetBlending(bool blending) override { return blending ? 3 : 2; }
    int BindTexture(int /*unit*/, const Texture* /*texture*/) override { return 2; }
    int BindMesh(const Mesh& mesh, bool shadowPass) override;
    int PointInstances(size_t /*firstInstance*/) override { return 7; }
    int DrawInstanced(const SubMesh& /*subMesh*/, int /*instances*/) override { return 1; }
    int EndView() override { return 3; }
    int BeginUi(const UiDrawList& /*list*/, int /*width*/, int /*height*/) override { return 14; }
    int SetUiClip(const glm::ivec4& clip) override { return clip.z > 0 ? 2 : 1; }
    int BindUiTexture(const Texture* /*texture*/) override { return 1; }
    int SetUiFlags(bool /*alphaOnly*/, bool /*grey*/) override { return 2; }
    int DrawUiCommand(const UiDrawCommand& /*command*/) override { return 1; }
    int EndUi() override { return 4; }

    void Record(const DrawItem& item, int viewIndex, const Texture* target);

    bool m_KeepDraws = true;
    // Records are reused frame after frame (their strings and blocks keep their storage).
    std::vector<DrawRecord> m_Draws;
    size_t m_DrawCount = 0;
    std::vector<ViewSetup> m_Views;
    std::vector<std::string> m_Shaders; // a program index per shader name, as the GL backend has
    MeshSlots m_MeshSlots;
    size_t m_UiCommands = 0;
    int m_Frames = 0;
    int m_Prepared = 0;
    ViewEncoder m_Encoder{*this};
};

} // namespace Engine
