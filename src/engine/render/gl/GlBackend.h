#pragma once

#include "engine/render/DrawDevice.h"
#include "engine/render/MeshSlots.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ViewEncoder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The OpenGL 3.3 core (or GLES 3) backend. Needs a current GL context for its whole life.
// Every draw item is one instanced draw: its instances (matrix, colour, UV offset) go to a
// per-view buffer read as per-instance vertex attributes. A directional light's shadows come
// from one shadow map. The view encoder decides which calls a frame needs; this class makes them.
class GlBackend : public RenderBackend, private DrawDevice {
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

    // Draw calls issued in the last frame (shadow pass and UI included).
    int GetDrawCallCount() const {
        return GetStats().drawCalls;
    }

private:
    struct MeshSlot {
        // Deletes the GL objects (none may be made yet: GL ignores name 0).
        void Delete();
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint32_t shadowVao = 0;  // made at the mesh's first shadow draw
        uint32_t partBuffer = 0; // part numbers of a mesh that joins parts, else 0
        uint64_t version = 0;
    };
    // A linked program and its inputs' locations, looked up once when it is built.
    struct Program {
        uint32_t id = 0;
        int viewProjection = -1, worldToShadow = -1, lightDir = -1, lightColor = -1, ambient = -1;
        int shadowStrength = -1, mainTex = -1, shadowMap = -1, time = -1;
        int perDraw[static_cast<size_t>(SceneUniform::Count)] = {-1, -1, -1, -1, -1};
        int screenSize = -1, texture = -1, alphaOnly = -1, grey = -1; // the UI program's
        void FindUniforms();
    };
    struct RenderTarget {
        uint32_t fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    MeshSlot& UploadMesh(const Mesh& mesh);
    // A vertex array reading the slot's buffers, instance attributes not pointed yet.
    uint32_t MakeVertexArray(const MeshSlot& slot);
    uint32_t TextureName(const Texture* texture);
    // Uploads a texture array's layers again when the array or a layer changed (bound as it goes).
    void UploadLayers(const Texture& texture);
    // The index of the program for a shader (built on first use).
    int ProgramFor(const std::string& shaderName);
    // `placesInstances`: the vertex shader reads instances (INSTANCE_PLACEMENT goes in front).
    Program Build(const std::string& defines, const char* vertex, const char* fragment,
                  const std::string& label, bool placesInstances = false);
    RenderTarget& TargetFor(Texture& texture);
    // Gives a target a colour texture and a depth buffer of width x height (again when its size
    // changed); false when the driver can't draw into it.
    bool SizeTarget(RenderTarget& target, int width, int height);
    // Stretches the scene, drawn smaller than the screen, over the screen (once a frame, before
    // the UI); nothing when the scene went straight to the screen.
    void UpscaleScene();
    void EnsureShadowMap();
    // Gives the shadow map `size` x `size` texels (again only when that changed).
    void SizeShadowMap(int size);

    // DrawDevice
    int UploadInstances(const std::vector<DrawItem>& items) override;
    int BeginShadowPass(const ViewSetup& view) override;
    int EndShadowPass() override;
    int BeginView(const ViewSetup& view) override;
    int UseProgram(const std::string& shaderName, int& program) override;
    int SetViewUniforms(const ViewSetup& view, uint32_t which) override;
    int SetUniform(SceneUniform which, const Vector4& value) override;
    int SetBlending(bool blending) override;
    int BindTexture(int unit, const Texture* texture) override;
    int BindMesh(const Mesh& mesh, bool shadowPass) override;
    int PointInstances(size_t firstInstance) override;
    int DrawInstanced(const SubMesh& subMesh, int instances) override;
    int EndView() override;
    int BeginUi(const UiDrawList& list, int width, int height) override;
    int SetUiClip(const glm::ivec4& clip) override;
    int BindUiTexture(const Texture* texture) override;
    int SetUiFlags(bool alphaOnly, bool grey) override;
    int DrawUiCommand(const UiDrawCommand& command) override;
    int EndUi() override;

    std::string m_VersionLine;
    std::vector<MeshSlot> m_Meshes{1}; // by mesh slot; slot 0 unused
    MeshSlots m_MeshSlots;
    std::map<std::string, int> m_ProgramIndex;
    std::vector<Program> m_Programs;
    Program* m_Current = nullptr;
    std::vector<uint8_t> m_Flipped; // a texture's rows bottom first, for upload
    Program m_ShadowProgram;
    Program m_UiProgram;
    Program m_UpscaleProgram;
    uint32_t m_UpscaleVao = 0; // no attributes: the triangle comes from the vertex numbers
    // Where this frame's views of the screen go when the scene is drawn smaller than the screen.
    RenderTarget m_Scene;
    bool m_SceneScaled = false;  // this frame draws the scene into m_Scene
    bool m_SceneWaiting = false; // m_Scene holds a scene the screen has not got yet
    std::unordered_map<const Texture*, RenderTarget> m_Targets;
    std::vector<uint32_t> m_OwnedTextures;
    uint32_t m_White = 0;
    uint32_t m_InstanceBuffer = 0;
    size_t m_InstanceCapacity = 0;
    std::vector<InstanceData> m_InstanceData;
    uint32_t m_ShadowFbo = 0, m_ShadowTexture = 0;
    // The shadow map's side: the full size while the scene is drawn at the screen's size, else
    // the power of two the scene's longer side needs, down to the smallest.
    static constexpr int MAX_SHADOW_SIZE = 2048;
    static constexpr int MIN_SHADOW_SIZE = 512;
    int m_ShadowSize = 0; // 0 until the first frame gives the map its pixels
    uint32_t m_UiVao = 0, m_UiVbo = 0, m_UiIbo = 0;
    int m_ScreenWidth = 1, m_ScreenHeight = 1;
    bool m_ReportedError = false;
    ViewEncoder m_Encoder{*this};
};

} // namespace Engine
