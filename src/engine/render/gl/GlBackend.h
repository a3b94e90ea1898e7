#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The OpenGL 3.3 core (or GLES 3) backend. Needs a current GL context for its whole life.
// Every draw item is one instanced draw: its matrices go to a per-frame buffer read as
// per-instance vertex attributes. A directional light's shadows come from one shadow map.
class GlBackend : public RenderBackend {
public:
    // The shaders' first line where the game runs: desktop GL 3.3, or WebGL 2 (GLES 3) in the browser.
#ifdef __EMSCRIPTEN__
    static constexpr const char* PLATFORM_VERSION_LINE = "#version 300 es";
#else
    static constexpr const char* PLATFORM_VERSION_LINE = "#version 330 core";
#endif
    // `versionLine` starts every shader ("#version 330 core" or "#version 300 es").
    explicit GlBackend(std::string versionLine = PLATFORM_VERSION_LINE);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void BeginFrame(int width, int height) override;
    void DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) override;
    void DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override;
    void Prepare(const Mesh& mesh) override;
    void Prepare(const Material& material) override;
    void Prepare(const Texture& texture) override;
    bool ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Draw calls issued in the last frame (shadow pass included).
    int GetDrawCallCount() const {
        return m_DrawCalls;
    }

private:
    struct MeshSlot {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
    };
    struct Program {
        uint32_t id = 0;
        std::unordered_map<std::string, int> uniforms;
        int Uniform(const std::string& name);
    };
    struct RenderTarget {
        uint32_t fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    MeshSlot& UploadMesh(const Mesh& mesh);
    uint32_t TextureName(const Texture* texture);
    Program* ProgramFor(const std::string& shaderName);
    Program Build(const std::string& defines, const char* vertex, const char* fragment,
                  const std::string& label);
    RenderTarget& TargetFor(Texture& texture);
    void EnsureShadowMap();
    void UploadInstances(const std::vector<DrawItem>& items);
    void BindInstances(size_t firstMatrix);
    void DrawShadowPass(const ViewSetup& view, const std::vector<DrawItem>& items);
    void DrawItemWith(Program& program, const DrawItem& item, const ViewSetup& view, size_t firstMatrix);

    std::string m_VersionLine;
    std::vector<MeshSlot> m_Meshes{1}; // slot 0 unused
    std::map<std::string, Program> m_Programs;
    Program m_ShadowProgram;
    Program m_UiProgram;
    std::unordered_map<const Texture*, RenderTarget> m_Targets;
    std::vector<uint32_t> m_OwnedTextures;
    uint32_t m_White = 0;
    uint32_t m_InstanceBuffer = 0;
    size_t m_InstanceCapacity = 0;
    std::vector<Matrix4> m_InstanceData;
    std::vector<size_t> m_ItemFirstMatrix;
    uint32_t m_ShadowFbo = 0, m_ShadowTexture = 0;
    int m_ShadowSize = 2048;
    uint32_t m_UiVao = 0, m_UiVbo = 0, m_UiIbo = 0;
    int m_ScreenWidth = 1, m_ScreenHeight = 1;
    int m_DrawCalls = 0;
    bool m_ReportedError = false;
};

} // namespace Engine
