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
#include <cstddef>
#include <cstring>

namespace Engine {

namespace {

constexpr int INSTANCE_ATTRIBUTE = 3; // attributes 3 to 6 hold the model matrix columns

// The defines that turn the one scene shader into each built-in shader.
const char* DefinesFor(const std::string& shaderName, bool& known) {
    known = true;
    if (shaderName == Shaders::LIT || shaderName == Shaders::LIT_UV_OFFSET) {
        return "#define LIT\n";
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

// A value of the draw's property block, else of its material, else the fallback.
float FloatOf(const DrawItem& item, const char* name, float fallback) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<float>(*v)) {
            return std::get<float>(*v);
        }
    }
    return item.material->GetFloat(name, fallback);
}

Vector4 VectorOf(const DrawItem& item, const char* name, const Vector4& fallback) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<Vector4>(*v)) {
            return std::get<Vector4>(*v);
        }
    }
    return item.material->GetVector(name, fallback);
}

const Texture* TextureOf(const DrawItem& item, const char* name) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<TexturePtr>(*v)) {
            return std::get<TexturePtr>(*v).get();
        }
    }
    const MaterialValue* v = item.material->GetProperties().Find(name);
    return v && std::holds_alternative<TexturePtr>(*v) ? std::get<TexturePtr>(*v).get() : nullptr;
}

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

int GlBackend::Program::Uniform(const std::string& name) {
    const auto it = uniforms.find(name);
    if (it != uniforms.end()) {
        return it->second;
    }
    const int location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

GlBackend::GlBackend(std::string versionLine) : m_VersionLine(std::move(versionLine)) {
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &m_InstanceBuffer);

    m_ShadowProgram = Build("", GlShaderSources::SHADOW_VERTEX, GlShaderSources::SHADOW_FRAGMENT, "shadow");
    m_UiProgram = Build("", GlShaderSources::UI_VERTEX, GlShaderSources::UI_FRAGMENT, "ui");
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

GlBackend::~GlBackend() {
    for (const MeshSlot& m : m_Meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [name, program] : m_Programs) {
        glDeleteProgram(program.id);
    }
    glDeleteProgram(m_ShadowProgram.id);
    glDeleteProgram(m_UiProgram.id);
    for (auto& [texture, target] : m_Targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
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
                                    const std::string& label) {
    std::string prefix = m_VersionLine + "\n";
    if (m_VersionLine.find(" es") != std::string::npos) {
        prefix += "precision highp float;\nprecision highp int;\n";
    }
    prefix += defines;
    Program program;
    const uint32_t vs = Compile(GL_VERTEX_SHADER, prefix + vertex, label);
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
    return program;
}

GlBackend::Program* GlBackend::ProgramFor(const std::string& shaderName) {
    auto it = m_Programs.find(shaderName);
    if (it == m_Programs.end()) {
        bool known = true;
        const char* defines = DefinesFor(shaderName, known);
        if (!known) {
            Log::Warning("Unknown shader '{}'; drawing it lit", shaderName);
        }
        it = m_Programs
                 .emplace(shaderName, Build(defines, GlShaderSources::SCENE_VERTEX,
                                            GlShaderSources::SCENE_FRAGMENT, shaderName))
                 .first;
    }
    return it->second.id ? &it->second : nullptr;
}

GlBackend::MeshSlot& GlBackend::UploadMesh(const Mesh& mesh) {
    if (mesh.backendOwner != this || mesh.backendHandle == 0 || mesh.backendHandle >= m_Meshes.size()) {
        MeshSlot slot;
        glGenVertexArrays(1, &slot.vao);
        glGenBuffers(1, &slot.vbo);
        glGenBuffers(1, &slot.ibo);
        glBindVertexArray(slot.vao);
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
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(INSTANCE_ATTRIBUTE + i);
            glVertexAttribDivisor(INSTANCE_ATTRIBUTE + i, 1);
        }
        glBindVertexArray(0);
        mesh.backendOwner = this;
        mesh.backendHandle = static_cast<uint32_t>(m_Meshes.size());
        m_Meshes.push_back(slot);
    }
    MeshSlot& slot = m_Meshes[mesh.backendHandle];
    if (slot.version != mesh.GetVersion()) {
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.GetVertices().size() * sizeof(MeshVertex)),
                     mesh.GetVertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.GetIndices().size() * sizeof(uint32_t)),
                     mesh.GetIndices().data(), GL_STATIC_DRAW);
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
    if (texture->backendVersion != texture->GetVersion()) {
        glBindTexture(GL_TEXTURE_2D, texture->backendHandle);
        // Rows go up bottom first, so that v = 0 is the bottom of the image as for render targets.
        const int w = texture->GetWidth();
        const int h = texture->GetHeight();
        std::vector<uint8_t> flipped(texture->Pixels().size());
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                        texture->Pixels().data() + static_cast<size_t>(h - 1 - y) * row, row);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        const bool bilinear = texture->filter == TextureFilter::Bilinear;
        const GLint mag = bilinear ? GL_LINEAR : GL_NEAREST;
        GLint min = mag;
        if (texture->mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            min = bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture->backendVersion = texture->GetVersion();
    }
    return texture->backendHandle;
}

GlBackend::RenderTarget& GlBackend::TargetFor(Texture& texture) {
    RenderTarget& t = m_Targets[&texture];
    if (t.fbo && t.width == texture.GetWidth() && t.height == texture.GetHeight()) {
        return t;
    }
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = texture.GetWidth();
    t.height = texture.GetHeight();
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
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target '{}' ({}x{}) is not usable", texture.GetName(), t.width, t.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    texture.backendHandle = t.color;
    return t;
}

void GlBackend::EnsureShadowMap() {
    if (m_ShadowFbo) {
        return;
    }
    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_ShadowSize, m_ShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::Prepare(const Mesh& mesh) {
    UploadMesh(mesh);
}

void GlBackend::Prepare(const Material& material) {
    ProgramFor(material.GetShaderName());
    for (const auto& [name, value] : material.GetProperties().All()) {
        if (const TexturePtr* t = std::get_if<TexturePtr>(&value); t && *t) {
            TextureName(t->get());
        }
    }
}

void GlBackend::Prepare(const Texture& texture) {
    TextureName(&texture);
}

void GlBackend::BeginFrame(int width, int height) {
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    m_DrawCalls = 0;
}

void GlBackend::UploadInstances(const std::vector<DrawItem>& items) {
    m_InstanceData.clear();
    m_ItemFirstMatrix.clear();
    for (const DrawItem& item : items) {
        m_ItemFirstMatrix.push_back(m_InstanceData.size());
        m_InstanceData.insert(m_InstanceData.end(), item.matrices, item.matrices + item.instanceCount);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const size_t bytes = m_InstanceData.size() * sizeof(Matrix4);
    if (bytes > m_InstanceCapacity) {
        m_InstanceCapacity = bytes * 2;
    }
    // A fresh store each view, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_InstanceData.data());
    }
}

void GlBackend::BindInstances(size_t firstMatrix) {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    for (int i = 0; i < 4; ++i) {
        const size_t offset = firstMatrix * sizeof(Matrix4) + static_cast<size_t>(i) * sizeof(Vector4);
        glVertexAttribPointer(INSTANCE_ATTRIBUTE + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(offset));
    }
}

void GlBackend::DrawShadowPass(const ViewSetup& view, const std::vector<DrawItem>& items) {
    if (!m_ShadowProgram.id) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glViewport(0, 0, m_ShadowSize, m_ShadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_ShadowProgram.id);
    glUniformMatrix4fv(m_ShadowProgram.Uniform("u_WorldToShadow"), 1, GL_FALSE,
                       &view.light.worldToShadow[0][0]);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.castShadows || item.material->IsTransparent()) {
            continue;
        }
        MeshSlot& slot = UploadMesh(*item.mesh);
        const SubMesh& sub = item.mesh->GetSubMeshes()[static_cast<size_t>(item.subMesh)];
        glBindVertexArray(slot.vao);
        BindInstances(m_ItemFirstMatrix[i]);
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
            item.instanceCount);
        ++m_DrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::DrawItemWith(Program& program, const DrawItem& item, const ViewSetup& view,
                             size_t firstMatrix) {
    const Vector4 color = VectorOf(item, "_Color", {1, 1, 1, 1});
    glUniform4fv(program.Uniform("u_Color"), 1, &color[0]);
    const Vector4 offset = VectorOf(item, "_UvOffset", {0, 0, 0, 0});
    glUniform4fv(program.Uniform("u_UvOffset"), 1, &offset[0]);
    glUniform1f(program.Uniform("u_AlphaClamp"), FloatOf(item, "_alphaclamp", 1));
    // Lit materials in the transparent queues (hole layers on atlases) keep their texture's alpha.
    glUniform1f(program.Uniform("u_Blended"), item.material->IsTransparent() ? 1.0f : 0.0f);
    const Vector4 dissolve = VectorOf(item, "_color", {1, 1, 1, 0});
    glUniform4fv(program.Uniform("u_DissolveColor"), 1, &dissolve[0]);
    const Bounds& bounds = item.mesh->GetBounds();
    glUniform2f(program.Uniform("u_BoundsY"), bounds.min.y, bounds.max.y);
    glUniform1f(program.Uniform("u_ReceiveShadows"),
                item.receiveShadows && view.light.enabled && view.light.shadows ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureName(TextureOf(item, "_MainTex")));

    MeshSlot& slot = UploadMesh(*item.mesh);
    const SubMesh& sub = item.mesh->GetSubMeshes()[static_cast<size_t>(item.subMesh)];
    glBindVertexArray(slot.vao);
    BindInstances(firstMatrix);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                            item.instanceCount);
    ++m_DrawCalls;
}

void GlBackend::DrawView(const ViewSetup& view, const std::vector<DrawItem>& items) {
    UploadInstances(items);
    const bool shadows = view.light.enabled && view.light.shadows;
    if (shadows) {
        DrawShadowPass(view, items);
    }
    if (view.target) {
        const RenderTarget& target = TargetFor(*view.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, target.width, target.height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    if (view.clear == CameraClear::Color) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    const Matrix4 viewProjection = view.projection * view.worldToCamera;
    const Material* lastMaterial = nullptr;
    Program* program = nullptr;
    std::vector<const Program*> prepared;
    bool blending = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.material != lastMaterial) {
            lastMaterial = item.material;
            program = ProgramFor(item.material->GetShaderName());
            if (!program) {
                continue;
            }
            glUseProgram(program->id);
            if (std::find(prepared.begin(), prepared.end(), program) == prepared.end()) {
                prepared.push_back(program);
                glUniformMatrix4fv(program->Uniform("u_ViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
                glUniformMatrix4fv(program->Uniform("u_WorldToShadow"), 1, GL_FALSE,
                                   &view.light.worldToShadow[0][0]);
                glUniform3fv(program->Uniform("u_LightDir"), 1, &view.light.direction[0]);
                glUniform3fv(program->Uniform("u_LightColor"), 1, &view.light.color[0]);
                glUniform3fv(program->Uniform("u_Ambient"), 1, &view.light.ambient[0]);
                glUniform1f(program->Uniform("u_ShadowStrength"), view.light.shadowStrength);
                glUniform1i(program->Uniform("u_MainTex"), 0);
                glUniform1i(program->Uniform("u_ShadowMap"), 1);
            }
            const bool transparent = item.material->IsTransparent();
            if (transparent != blending) {
                blending = transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
        }
        if (program) {
            DrawItemWith(*program, item, view, m_ItemFirstMatrix[i]);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::DrawUi(const UiDrawList& list, int width, int height) {
    if (!m_UiProgram.id || list.commands.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_UiProgram.id);
    glUniform2f(m_UiProgram.Uniform("u_ScreenSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_UiProgram.Uniform("u_Texture"), 0);
    glBindVertexArray(m_UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) {
            continue;
        }
        if (cmd.clip.z > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(cmd.clip.x, cmd.clip.y, cmd.clip.z, std::max(0, cmd.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(cmd.texture.get()));
        glUniform1f(m_UiProgram.Uniform("u_AlphaOnly"), cmd.alphaOnlyTexture ? 1.0f : 0.0f);
        glUniform1f(m_UiProgram.Uniform("u_Grey"), cmd.grey ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++m_DrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlBackend::EndFrame() {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !m_ReportedError) {
        m_ReportedError = true;
        Log::Error("OpenGL reported error 0x{:x} while drawing a frame", error);
    }
}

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
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255; // the screen is opaque
    }
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine
