#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Shaders.h"
#include "engine/render/gl/GlShaderSources.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace Engine {

namespace {

// These numbers must match the layout locations in the scene and shadow vertex shaders.
constexpr int INSTANCE_ATTRIBUTE = 3; // attributes 3 to 6 hold the model matrix columns
constexpr int COLOR_ATTRIBUTE = 7;    // then the instance's colour and UV offset
constexpr int UV_OFFSET_ATTRIBUTE = 8;
// A mesh without a part buffer leaves this array disabled, and the shader then reads GL's default
// of 0, which means "not a part".
constexpr int PART_ATTRIBUTE = 9; // per vertex, of meshes that join parts (0 elsewhere)

// The defines that turn the one scene shader into each built-in shader.
const char* DefinesFor(const std::string& shaderName, bool& known) {
    known = true;
    if (shaderName == Shaders::LIT || shaderName == Shaders::LIT_UV_OFFSET) {
        return "#define LIT\n";
    }
    if (shaderName == Shaders::LIT_UV_OFFSET_LAYERS) {
        return "#define LIT\n#define LAYERS\n";
    }
    if (shaderName == Shaders::BUILD_DISSOLVE) {
        return "#define LIT\n#define DISSOLVE\n";
    }
    if (shaderName == Shaders::UNLIT) {
        return "";
    }
    if (shaderName == Shaders::UNLIT_TRANSPARENT) {
        return "#define TRANSPARENT\n";
    }
    known = false;
    return "#define LIT\n";
}

// A freshly uploaded texture's filter and wrap, with its mipmaps made when it has them.
void SetSampling(GLenum target, const Texture& texture) {
    const bool bilinear = texture.filter == TextureFilter::Bilinear;
    const GLint mag = bilinear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (texture.mipmaps) {
        glGenerateMipmap(target);
        min = bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

// Returns 0 when compilation fails, with the shader object already deleted, so the caller has
// nothing to free for that stage. The driver's message is cut to fit the 2048-byte buffer.
uint32_t Compile(GLenum stage, const std::string& source, const std::string& label) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error("Shader '{}' ({}) does not compile: {}", label,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

void GlBackend::Program::FindUniforms() {
    const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("u_ViewProjection");
    worldToShadow = at("u_WorldToShadow");
    lightDir = at("u_LightDir");
    lightColor = at("u_LightColor");
    ambient = at("u_Ambient");
    shadowStrength = at("u_ShadowStrength");
    time = at("u_Time");
    mainTex = at("u_MainTex");
    shadowMap = at("u_ShadowMap");
    perDraw[static_cast<size_t>(SceneUniform::AlphaClamp)] = at("u_AlphaClamp");
    perDraw[static_cast<size_t>(SceneUniform::Blended)] = at("u_Blended");
    perDraw[static_cast<size_t>(SceneUniform::DissolveColor)] = at("u_DissolveColor");
    perDraw[static_cast<size_t>(SceneUniform::BoundsY)] = at("u_BoundsY");
    perDraw[static_cast<size_t>(SceneUniform::ReceiveShadows)] = at("u_ReceiveShadows");
    screenSize = at("u_ScreenSize");
    texture = at("u_Texture");
    alphaOnly = at("u_AlphaOnly");
    grey = at("u_Grey");
}

GlBackend::GlBackend(std::string versionLine) : m_VersionLine(std::move(versionLine)) {
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &m_InstanceBuffer);

    m_ShadowProgram =
        Build("", GlShaderSources::SHADOW_VERTEX, GlShaderSources::SHADOW_FRAGMENT, "shadow", true);
    m_UiProgram = Build("", GlShaderSources::UI_VERTEX, GlShaderSources::UI_FRAGMENT, "ui");
    m_UpscaleProgram =
        Build("", GlShaderSources::UPSCALE_VERTEX, GlShaderSources::UPSCALE_FRAGMENT, "upscale");
    glGenVertexArrays(1, &m_UpscaleVao);
    glGenVertexArrays(1, &m_UiVao);
    glGenBuffers(1, &m_UiVbo);
    glGenBuffers(1, &m_UiIbo);
    glBindVertexArray(m_UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_UiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    EnsureShadowMap();
}

// Resetting the slot zeroes the names, so deleting it again does nothing. The destructor depends
// on this, as it also walks slot 0 and slots that BeginFrame has emptied.
void GlBackend::MeshSlot::Delete() {
    glDeleteVertexArrays(1, &vao);
    glDeleteVertexArrays(1, &shadowVao);
    glDeleteBuffers(1, &partBuffer);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    *this = MeshSlot{};
}

GlBackend::~GlBackend() {
    for (MeshSlot& m : m_Meshes) {
        m.Delete();
    }
    for (const Program& program : m_Programs) {
        glDeleteProgram(program.id);
    }
    glDeleteProgram(m_ShadowProgram.id);
    glDeleteProgram(m_UiProgram.id);
    glDeleteProgram(m_UpscaleProgram.id);
    glDeleteVertexArrays(1, &m_UpscaleVao);
    for (auto& [texture, target] : m_Targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteFramebuffers(1, &m_Scene.fbo);
    glDeleteTextures(1, &m_Scene.color);
    glDeleteRenderbuffers(1, &m_Scene.depth);
    if (!m_OwnedTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m_OwnedTextures.size()), m_OwnedTextures.data());
    }
    glDeleteTextures(1, &m_White);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteFramebuffers(1, &m_ShadowFbo);
    glDeleteTextures(1, &m_ShadowTexture);
    glDeleteVertexArrays(1, &m_UiVao);
    glDeleteBuffers(1, &m_UiVbo);
    glDeleteBuffers(1, &m_UiIbo);
}

GlBackend::Program GlBackend::Build(const std::string& defines, const char* vertex, const char* fragment,
                                    const std::string& label, bool placesInstances) {
    std::string prefix = m_VersionLine + "\n";
    if (m_VersionLine.find(" es") != std::string::npos) {
        prefix += "precision highp float;\nprecision highp int;\n";
    }
    prefix += defines;
    Program program;
    const std::string placement = placesInstances ? GlShaderSources::INSTANCE_PLACEMENT : "";
    const uint32_t vs = Compile(GL_VERTEX_SHADER, prefix + placement + vertex, label);
    const uint32_t fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment, label);
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program.id, sizeof(info), nullptr, info);
        Log::Error("Shader '{}' does not link: {}", label, info);
        glDeleteProgram(program.id);
        program.id = 0;
    }
    if (program.id) {
        program.FindUniforms();
        // The samplers' units never change: set once.
        if (program.mainTex >= 0 || program.shadowMap >= 0) {
            glUseProgram(program.id);
            glUniform1i(program.mainTex, 0);
            glUniform1i(program.shadowMap, 1);
            glUseProgram(0);
        }
    }
    return program;
}

int GlBackend::ProgramFor(const std::string& shaderName) {
    auto it = m_ProgramIndex.find(shaderName);
    if (it == m_ProgramIndex.end()) {
        bool known = true;
        const char* defines = DefinesFor(shaderName, known);
        if (!known) {
            Log::Warning("Unknown shader '{}'; drawing it lit", shaderName);
        }
        m_Programs.push_back(
            Build(defines, GlShaderSources::SCENE_VERTEX, GlShaderSources::SCENE_FRAGMENT, shaderName, true));
        it = m_ProgramIndex.emplace(shaderName, static_cast<int>(m_Programs.size()) - 1).first;
    }
    return m_Programs[static_cast<size_t>(it->second)].id ? it->second : -1;
}

// Attribute pointers remember the array buffer bound at the time of the call, and the index buffer
// binding belongs to the vertex array. That is why the slot's buffers must exist and be bound
// before the attributes are described, though they may still be empty.
uint32_t GlBackend::MakeVertexArray(const MeshSlot& slot) {
    uint32_t vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Covers attributes 3 to 8. Divisor 1 moves them on once per instance instead of once per
    // vertex; their pointers are set later by PointInstances.
    for (int i = INSTANCE_ATTRIBUTE; i <= UV_OFFSET_ATTRIBUTE; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribDivisor(static_cast<GLuint>(i), 1);
    }
    if (slot.partBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, slot.partBuffer);
        glEnableVertexAttribArray(PART_ATTRIBUTE);
        glVertexAttribPointer(PART_ATTRIBUTE, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    }
    glBindVertexArray(0);
    return vao;
}

// Returns the mesh's slot, first making one if the mesh has no valid handle from this backend,
// then refilling the buffers if the mesh's version has changed. The reference points into
// m_Meshes, so it must not be kept across a later call that may grow the vector.
GlBackend::MeshSlot& GlBackend::UploadMesh(const Mesh& mesh) {
    if (mesh.backendOwner != this || mesh.backendHandle == 0 || mesh.backendHandle >= m_Meshes.size()) {
        MeshSlot slot;
        glGenBuffers(1, &slot.vbo);
        glGenBuffers(1, &slot.ibo);
        // Made before the vertex array, since MakeVertexArray sets up the part attribute only if
        // this buffer has a name.
        if (mesh.HasParts()) {
            glGenBuffers(1, &slot.partBuffer);
        }
        slot.vao = MakeVertexArray(slot);
        const uint32_t index = m_MeshSlots.Take(mesh, this);
        // With only the unused slot 0 present, index 1 grows the vector to two slots; a lower
        // index reuses an existing slot.
        if (index >= m_Meshes.size()) {
            m_Meshes.resize(index + 1);
        }
        m_Meshes[index] = slot;
    }
    MeshSlot& slot = m_Meshes[mesh.backendHandle];
    if (slot.version != mesh.GetVersion()) {
        // Binding the vertex array also binds the slot's index buffer, which the
        // GL_ELEMENT_ARRAY_BUFFER upload below writes to. The buffers keep their names, so the
        // shadow vertex array sees the new data as well.
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.GetVertices().size() * sizeof(MeshVertex)),
                     mesh.GetVertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.GetIndices().size() * sizeof(uint32_t)),
                     mesh.GetIndices().data(), GL_STATIC_DRAW);
        if (slot.partBuffer) {
            glBindBuffer(GL_ARRAY_BUFFER, slot.partBuffer);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.GetPartNumbers().size() * sizeof(float)),
                         mesh.GetPartNumbers().data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(0);
        slot.version = mesh.GetVersion();
    }
    return slot;
}

uint32_t GlBackend::TextureName(const Texture* texture) {
    if (!texture) {
        return m_White;
    }
    if (texture->isRenderTarget) {
        return TargetFor(const_cast<Texture&>(*texture)).color;
    }
    if (texture->backendHandle == 0) {
        glGenTextures(1, &texture->backendHandle);
        m_OwnedTextures.push_back(texture->backendHandle);
    }
    if (!texture->layers.empty()) {
        UploadLayers(*texture);
        return texture->backendHandle;
    }
    if (texture->backendVersion != texture->GetVersion()) {
        glBindTexture(GL_TEXTURE_2D, texture->backendHandle);
        // Rows go up bottom first, so that v = 0 is the bottom of the image as for render targets.
        const int w = texture->GetWidth();
        const int h = texture->GetHeight();
        std::vector<uint8_t>& flipped = m_Flipped;
        texture->CopyRowsBottomUp(flipped);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        // The GPU has them now; a texture that can decode them again need not keep a copy.
        texture->ReleasePixels();
        SetSampling(GL_TEXTURE_2D, *texture);
        texture->backendVersion = texture->GetVersion();
    }
    return texture->backendHandle;
}

void GlBackend::UploadLayers(const Texture& texture) {
    uint64_t version = texture.GetVersion();
    for (const auto& layer : texture.layers) {
        version += layer->GetVersion();
    }
    if (texture.backendVersion == version) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture.backendHandle);
    const int w = texture.GetWidth();
    const int h = texture.GetHeight();
    const auto count = static_cast<GLsizei>(texture.layers.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, count, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (GLsizei i = 0; i < count; ++i) {
        const Texture& layer = *texture.layers[static_cast<size_t>(i)];
        layer.CopyRowsBottomUp(m_Flipped);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        m_Flipped.data());
        layer.ReleasePixels();
    }
    SetSampling(GL_TEXTURE_2D_ARRAY, texture);
    texture.backendVersion = version;
}

GlBackend::RenderTarget& GlBackend::TargetFor(Texture& texture) {
    RenderTarget& t = m_Targets[&texture];
    if (t.fbo && t.width == texture.GetWidth() && t.height == texture.GetHeight()) {
        return t;
    }
    if (!SizeTarget(t, texture.GetWidth(), texture.GetHeight())) {
        Log::Error("Render target '{}' ({}x{}) is not usable", texture.GetName(), t.width, t.height);
    }
    texture.backendHandle = t.color;
    return t;
}

bool GlBackend::SizeTarget(RenderTarget& t, int width, int height) {
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = width;
    t.height = height;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlBackend::SizeShadowMap(int size) {
    if (size == m_ShadowSize) {
        return;
    }
    m_ShadowSize = size;
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_ShadowSize, m_ShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EnsureShadowMap() {
    if (m_ShadowFbo) {
        return;
    }
    // Its pixels come with the first frame, which knows the size the scene is drawn at: a
    // scene drawn smaller from the start never holds the full-size map.
    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Uploads ahead of the first draw; the vertex array for shadows still waits for BindMesh.
void GlBackend::Prepare(const Mesh& mesh) {
    UploadMesh(mesh);
}

// Builds the program and uploads the textures ahead of time, so that the first draw with this
// material does not have to.
void GlBackend::Prepare(const Material& material) {
    (void)ProgramFor(material.GetShaderName());
    for (const auto& [name, value] : material.GetProperties().All()) {
        // Properties of other types give a null pointer here, and empty texture pointers are
        // passed over.
        if (const TexturePtr* t = std::get_if<TexturePtr>(&value); t && *t) {
            TextureName(t->get());
        }
    }
}

void GlBackend::Prepare(const Texture& texture) {
    TextureName(&texture);
}

void GlBackend::BeginFrame(int width, int height) {
    m_MeshSlots.Reclaim([this](uint32_t slot) { m_Meshes[slot].Delete(); });
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    m_Stats = RenderStats{};
    const glm::ivec2 scene = GetSceneSize();
    m_SceneScaled =
        m_UpscaleProgram.id && scene.x > 0 && scene.y > 0 && (scene.x < width || scene.y < height);
    m_SceneWaiting = false;
    // A scene drawn with fewer pixels needs fewer shadow texels for the same sharpness: the
    // shadow pass fills its whole map every frame, and a big map would cost more than the scene.
    SizeShadowMap(
        m_SceneScaled
            ? std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(scene.x, scene.y)))),
                         MIN_SHADOW_SIZE, MAX_SHADOW_SIZE)
            : MAX_SHADOW_SIZE);
    if (m_SceneScaled && (m_Scene.width != scene.x || m_Scene.height != scene.y) &&
        !SizeTarget(m_Scene, scene.x, scene.y)) {
        Log::Error("Can't draw the scene at {}x{}; drawing it at the screen's size", scene.x, scene.y);
        glDeleteProgram(m_UpscaleProgram.id);
        m_UpscaleProgram.id = 0; // never ask again: the scene goes straight to the screen
        m_SceneScaled = false;
    }
}

void GlBackend::UpscaleScene() {
    if (!m_SceneWaiting) {
        return;
    }
    m_SceneWaiting = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(m_UpscaleProgram.id);
    glUniform1i(m_UpscaleProgram.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Scene.color);
    glBindVertexArray(m_UpscaleVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    m_Current = nullptr;
    m_Stats.drawCalls += 1;
    m_Stats.glCalls += 13;
    m_Stats.triangles += 1;
}

void GlBackend::DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) {
    m_Encoder.DrawView(view, items, m_Stats);
}

void GlBackend::DrawUi(const UiDrawList& list, int width, int height) {
    UpscaleScene();
    if (!m_UiProgram.id) {
        return;
    }
    m_Encoder.DrawUi(list, width, height, m_Stats);
}

// Lays the instances of the items end to end in list order. Items with 2, 5 and 1 instances start
// at 0, 2 and 7, and PointInstances takes such a start index.
int GlBackend::UploadInstances(const std::vector<DrawItem>& items) {
    m_InstanceData.clear();
    for (const DrawItem& item : items) {
        m_InstanceData.insert(m_InstanceData.end(), item.instances, item.instances + item.instanceCount);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const size_t bytes = m_InstanceData.size() * sizeof(InstanceData);
    // Doubling leaves room to grow: a need of 1000 bytes sets 2000, which still serves a view of
    // 1800, while 2500 raises it to 5000. The capacity never shrinks.
    if (bytes > m_InstanceCapacity) {
        m_InstanceCapacity = bytes * 2;
    }
    // A fresh store each view, so the driver need not wait for last frame's draws. The buffer
    // keeps its name, so vertex arrays pointing into it stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_InstanceData.data());
    }
    return 3;
}

int GlBackend::BeginShadowPass(const ViewSetup& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glViewport(0, 0, m_ShadowSize, m_ShadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_ShadowProgram.id);
    glUniformMatrix4fv(m_ShadowProgram.worldToShadow, 1, GL_FALSE, &view.light.worldToShadow[0][0]);
    glUniform1f(m_ShadowProgram.time, view.time);
    return 11;
}

int GlBackend::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    return 1;
}

int GlBackend::BeginView(const ViewSetup& view) {
    int calls = 0;
    if (view.target) {
        const RenderTarget& target = TargetFor(*view.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, target.width, target.height);
    } else if (m_SceneScaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Scene.fbo);
        glViewport(0, 0, m_Scene.width, m_Scene.height);
        m_SceneWaiting = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    calls += 5;
    if (view.clear == CameraClear::Color) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        calls += 2;
    } else if (view.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
        calls += 1;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    m_Current = nullptr;
    return calls + 3;
}

// On failure `program` is -1 and m_Current is null, so the caller must not set uniforms or draw
// with it.
int GlBackend::UseProgram(const std::string& shaderName, int& program) {
    program = ProgramFor(shaderName);
    if (program < 0) {
        m_Current = nullptr;
        return 0;
    }
    m_Current = &m_Programs[static_cast<size_t>(program)];
    glUseProgram(m_Current->id);
    return 1;
}

int GlBackend::SetViewUniforms(const ViewSetup& view, uint32_t which) {
    const auto wanted = [which](ViewUniform u) { return (which & (1u << static_cast<uint32_t>(u))) != 0; };
    if (wanted(ViewUniform::ViewProjection)) {
        const Matrix4 viewProjection = view.projection * view.worldToCamera;
        glUniformMatrix4fv(m_Current->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    }
    if (wanted(ViewUniform::WorldToShadow)) {
        glUniformMatrix4fv(m_Current->worldToShadow, 1, GL_FALSE, &view.light.worldToShadow[0][0]);
    }
    if (wanted(ViewUniform::LightDir)) {
        glUniform3fv(m_Current->lightDir, 1, &view.light.direction[0]);
    }
    if (wanted(ViewUniform::LightColor)) {
        glUniform3fv(m_Current->lightColor, 1, &view.light.color[0]);
    }
    if (wanted(ViewUniform::Ambient)) {
        glUniform3fv(m_Current->ambient, 1, &view.light.ambient[0]);
    }
    if (wanted(ViewUniform::ShadowStrength)) {
        glUniform1f(m_Current->shadowStrength, view.light.shadowStrength);
    }
    if (wanted(ViewUniform::Time)) {
        glUniform1f(m_Current->time, view.time);
    }
    return std::popcount(which);
}

// The call must fit the type declared in the shader (vec4, vec2 or float), otherwise GL raises an
// error and keeps the old value. The default case covers the float uniforms and reads only x.
int GlBackend::SetUniform(SceneUniform which, const Vector4& value) {
    const int location = m_Current->perDraw[static_cast<size_t>(which)];
    switch (which) {
    case SceneUniform::DissolveColor:
        glUniform4fv(location, 1, &value[0]);
        break;
    case SceneUniform::BoundsY:
        glUniform2f(location, value.x, value.y);
        break;
    default:
        glUniform1f(location, value.x);
        break;
    }
    return 1;
}

int GlBackend::SetBlending(bool blending) {
    if (blending) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1.0 gives 0.5
        // + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces still test depth but do not write it, so they do not hide what is drawn
        // behind them later.
        glDepthMask(GL_FALSE);
        return 3;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 2;
}

int GlBackend::BindTexture(int unit, const Texture* texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (unit != 1 && texture && !texture->layers.empty()) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, TextureName(texture));
        return 2;
    }
    glBindTexture(GL_TEXTURE_2D, unit == 1 ? m_ShadowTexture : TextureName(texture));
    return 2;
}

int GlBackend::BindMesh(const Mesh& mesh, bool shadowPass) {
    MeshSlot& slot = UploadMesh(mesh);
    // Instance pointers are stored in the vertex array, so with one of its own the shadow pass
    // does not overwrite those of the main pass.
    if (shadowPass && slot.shadowVao == 0) {
        slot.shadowVao = MakeVertexArray(slot);
    }
    glBindVertexArray(shadowPass ? slot.shadowVao : slot.vao);
    return 1;
}

// Points the bound vertex array at an item's first instance, so BindMesh must come before it.
// Column 2 of the matrix of instance 3 lies at 3 * sizeof(InstanceData) plus the matrix offset
// plus 2 * sizeof(Vector4). Moving the pointers keeps gl_InstanceID counting from 0 for each draw,
// which the shaders' part test relies on.
int GlBackend::PointInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const size_t base = firstInstance * sizeof(InstanceData);
    for (int i = 0; i < 4; ++i) {
        glVertexAttribPointer(static_cast<GLuint>(INSTANCE_ATTRIBUTE + i), 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, matrix) +
                                                      static_cast<size_t>(i) * sizeof(Vector4)));
    }
    glVertexAttribPointer(COLOR_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(UV_OFFSET_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, uvOffset)));
    return 7;
}

// GL wants a byte offset into the index buffer: first index 6 becomes 24.
int GlBackend::DrawInstanced(const SubMesh& subMesh, int instances) {
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<size_t>(subMesh.firstIndex) * sizeof(uint32_t)), instances);
    return 1;
}

int GlBackend::EndView() {
    // Blended draws may have left depth writes off, which would stop a later depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 3;
}

// Draws over the screen without clearing it, with depth testing off, so the order of the commands
// decides what is on top. Binding the vertex array also brings in the index buffer that the second
// upload fills.
int GlBackend::BeginUi(const UiDrawList& list, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_UiProgram.id);
    glUniform2f(m_UiProgram.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_UiProgram.texture, 0);
    glBindVertexArray(m_UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    return 14;
}

// A width of 0 or less means no clipping. A negative height becomes 0, which hides everything,
// because glScissor rejects negative sizes and would keep the previous box.
int GlBackend::SetUiClip(const glm::ivec4& clip) {
    if (clip.z > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.z, std::max(0, clip.w));
        return 2;
    }
    glDisable(GL_SCISSOR_TEST);
    return 1;
}

// A null texture becomes the white texel, so the command shows its vertex colours.
int GlBackend::BindUiTexture(const Texture* texture) {
    // Unit 0 is active since BeginUi; an upload binds there too.
    glBindTexture(GL_TEXTURE_2D, TextureName(texture));
    return 1;
}

// Needs the UI program in use, as it is after BeginUi. The shader tests the flags against 0.5.
int GlBackend::SetUiFlags(bool alphaOnly, bool grey) {
    glUniform1f(m_UiProgram.alphaOnly, alphaOnly ? 1.0f : 0.0f);
    glUniform1f(m_UiProgram.grey, grey ? 1.0f : 0.0f);
    return 2;
}

int GlBackend::DrawUiCommand(const UiDrawCommand& command) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    return 1;
}

int GlBackend::EndUi() {
    // A clip left on would also limit the depth clear in BeginShadowPass, which does not switch
    // the scissor test off itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return 4;
}

void GlBackend::EndFrame() {
    UpscaleScene();
    KeepStats();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !m_ReportedError) {
        m_ReportedError = true;
        Log::Error("OpenGL reported error 0x{:x} while drawing a frame", error);
    }
}

// Reads the screen at the size given to BeginFrame and returns the rows top first. The result is
// false if an error is pending, even one raised by an earlier GL call.
bool GlBackend::ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = m_ScreenWidth;
    height = m_ScreenHeight;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first: with a height of 3, output row 0 comes from row 2.
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255; // the screen is opaque
    }
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine
