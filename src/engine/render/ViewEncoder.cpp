#include "engine/render/ViewEncoder.h"
#include "engine/core/AllocationCounter.h"

#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Engine {

namespace {

// A value of the draw's property block, else the material's.
float FloatOf(const DrawItem& item, const char* name, float fallback) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<float>(*v)) {
            return std::get<float>(*v);
        }
    }
    return fallback;
}

// A block entry of the wrong type counts as absent, so the material's value is used.
Vector4 VectorOf(const DrawItem& item, const char* name, const Vector4& fallback) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<Vector4>(*v)) {
            return std::get<Vector4>(*v);
        }
    }
    return fallback;
}

const Texture* TextureOf(const DrawItem& item, const char* name, const Texture* fallback) {
    if (item.block) {
        if (const MaterialValue* v = item.block->Find(name); v && std::holds_alternative<TexturePtr>(*v)) {
            // An entry holding a null texture still overrides the material's texture: null is
            // returned, not the fallback.
            return std::get<TexturePtr>(*v).get();
        }
    }
    return fallback;
}

constexpr uint32_t Bit(SceneUniform which) {
    return 1u << static_cast<uint32_t>(which);
}

} // namespace

void ViewEncoder::CountDraw(const DrawItem& item, RenderStats& stats) {
    const SubMesh& sub = item.mesh->GetSubMeshes()[static_cast<size_t>(item.subMesh)];
    ++stats.drawCalls;
    stats.instances += item.instanceCount;
    // A mesh joining parts shows one part in each instance: all its triangles once in all.
    const long long copies = item.mesh->HasParts() ? 1 : item.instanceCount;
    // A submesh of 300 indices drawn 10 times counts 1000 triangles; if its mesh joins parts, it
    // counts 100.
    stats.triangles += static_cast<long long>(sub.indexCount / 3) * copies;
    stats.glCalls += m_Device.DrawInstanced(sub, item.instanceCount);
}

void ViewEncoder::BindMeshAndInstances(const Mesh& mesh, size_t firstInstance, bool shadowPass,
                                       RenderStats& stats) {
    if (m_BoundMesh != &mesh || m_BoundForShadows != shadowPass) {
        stats.glCalls += m_Device.BindMesh(mesh, shadowPass);
        m_BoundMesh = &mesh;
        m_BoundForShadows = shadowPass;
    }
    const size_t slot = mesh.backendHandle;
    if (slot >= m_MeshInstancePointers.size()) {
        // Room for many slots at once: meshes joined anew as the view changes take new ones.
        constexpr size_t SLOT_ROOM = 256;
        if (slot >= m_MeshInstancePointers.capacity()) {
            m_MeshInstancePointers.reserve(std::max<size_t>(2 * (slot + 1), SLOT_ROOM));
        }
        m_MeshInstancePointers.resize(slot + 1);
    }
    // A vertex array keeps where its instance attributes point, frame after frame.
    InstancePointers& pointers = m_MeshInstancePointers[slot];
    if (pointers.mesh != mesh.GetSerial()) {
        pointers = InstancePointers{mesh.GetSerial()};
    }
    long long& pointer = pointers.pass[shadowPass ? 1 : 0];
    if (pointer != static_cast<long long>(firstInstance)) {
        stats.glCalls += m_Device.PointInstances(firstInstance);
        pointer = static_cast<long long>(firstInstance);
    }
}

void ViewEncoder::GatherShadowCasters(const std::vector<DrawItem>& items) {
    m_Upload.assign(items.begin(), items.end());
    m_FirstShadow = m_Upload.size();
    m_ShadowDrawOf.assign(items.size(), -1);
    // First which draw each caster joins and how big the draws get, then the instances laid
    // out draw by draw.
    size_t total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.castShadows || item.material->IsTransparent()) {
            continue;
        }
        size_t s = m_FirstShadow;
        // A mesh joining parts shows each part in one instance only: never two draws of it in one.
        while (s < m_Upload.size() &&
               (m_Upload[s].mesh != item.mesh || item.mesh->HasParts() ||
                m_Upload[s].subMesh != item.subMesh ||
                m_Upload[s].instanceCount + item.instanceCount > Graphics::MAX_INSTANCES)) {
            ++s;
        }
        if (s == m_Upload.size()) {
            DrawItem& d = m_Upload.emplace_back(item);
            d.block = nullptr;
            d.instanceCount = 0;
        }
        m_Upload[s].instanceCount += item.instanceCount;
        m_ShadowDrawOf[i] = static_cast<int>(s);
        total += static_cast<size_t>(item.instanceCount);
    }
    m_ShadowInstances.resize(total);
    std::vector<size_t>& filled = m_FirstInstance; // reused: rebuilt for the upload afterwards
    filled.assign(m_Upload.size(), 0);
    size_t next = 0;
    for (size_t s = m_FirstShadow; s < m_Upload.size(); ++s) {
        m_Upload[s].instances = m_ShadowInstances.data() + next;
        filled[s] = next;
        next += static_cast<size_t>(m_Upload[s].instanceCount);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (m_ShadowDrawOf[i] < 0) {
            continue;
        }
        size_t& at = filled[static_cast<size_t>(m_ShadowDrawOf[i])];
        std::copy(items[i].instances, items[i].instances + items[i].instanceCount,
                  m_ShadowInstances.begin() + static_cast<std::ptrdiff_t>(at));
        at += static_cast<size_t>(items[i].instanceCount);
    }
    {
        // Joined meshes made anew as the view changes are counted on their own.
        AllocationCounter::Aside joins;
        JoinShadowCasters();
    }
}

void ViewEncoder::JoinShadowCasters() {
    // The casters' instances lie draw after draw, so a run of draws has its instances in a row.
    DrawItem* casters = m_Upload.data() + m_FirstShadow;
    // Joining can shorten the list, so the tail is cut off afterwards. The indices in
    // m_ShadowDrawOf describe the draws before this step and must not be used after it.
    const size_t kept =
        m_ShadowParts.JoinRuns(casters, m_Upload.size() - m_FirstShadow, true, [](size_t, size_t) {});
    m_Upload.resize(m_FirstShadow + kept);
    m_ShadowParts.EndFrame();
}

void ViewEncoder::DrawShadowPass(const ViewSetup& view, RenderStats& stats) {
    stats.glCalls += m_Device.BeginShadowPass(view);
    for (size_t i = m_FirstShadow; i < m_Upload.size(); ++i) {
        const DrawItem& item = m_Upload[i];
        // Offsets are indexed like m_Upload, so the shadow draw at i finds its own start without
        // subtracting m_FirstShadow.
        BindMeshAndInstances(*item.mesh, m_FirstInstance[i], true, stats);
        CountDraw(item, stats);
    }
    stats.glCalls += m_Device.EndShadowPass();
}

void ViewEncoder::DrawItemNow(const DrawItem& item, size_t firstInstance, RenderStats& stats) {
    const InstanceDefaults& d = item.material->GetInstanceDefaults();
    const bool transparent = item.material->IsTransparent();
    const Bounds& bounds = item.mesh->GetBounds();
    // Lit materials in the transparent queues (hole layers on atlases) keep their texture's alpha.
    const SceneUniform which[] = {SceneUniform::AlphaClamp, SceneUniform::Blended, SceneUniform::DissolveColor,
                                  SceneUniform::BoundsY, SceneUniform::ReceiveShadows};
    const Vector4 values[] = {Vector4(FloatOf(item, "_alphaclamp", d.alphaClamp), 0, 0, 0),
                              Vector4(transparent ? 1.0f : 0.0f, 0, 0, 0), VectorOf(item, "_color", d.dissolveColor),
                              Vector4(bounds.min.y, bounds.max.y, 0, 0),
                              Vector4(item.receiveShadows ? 1.0f : 0.0f, 0, 0, 0)};
    // Each is set only when it differs from what the program holds.
    ProgramState& p = m_Programs[static_cast<size_t>(m_Program)];
    for (size_t k = 0; k < std::size(which); ++k) {
        Vector4& held = p.values[static_cast<size_t>(which[k])];
        if ((p.known & Bit(which[k])) && held == values[k]) {
            continue;
        }
        held = values[k];
        p.known |= Bit(which[k]);
        stats.glCalls += m_Device.SetUniform(which[k], values[k]);
    }
    const Texture* texture = TextureOf(item, "_MainTex", d.mainTexture);
    if (!m_MainTextureKnown || texture != m_MainTexture) {
        stats.glCalls += m_Device.BindTexture(0, texture);
        m_MainTexture = texture;
        m_MainTextureKnown = true;
    }
    BindMeshAndInstances(*item.mesh, firstInstance, false, stats);
    CountDraw(item, stats);
}

uint32_t ViewEncoder::ChangedViewValues(const ProgramState& program, const ViewValues& now) {
    if (!program.viewKnown) {
        return (1u << static_cast<uint32_t>(ViewUniform::Count)) - 1;
    }
    const ViewValues& was = program.viewValues;
    uint32_t changed = 0;
    const auto note = [&changed](ViewUniform u, const auto& a, const auto& b) {
        if (!Math::SameBits(a, b)) {
            changed |= 1u << static_cast<uint32_t>(u);
        }
    };
    note(ViewUniform::ViewProjection, now.viewProjection, was.viewProjection);
    note(ViewUniform::WorldToShadow, now.worldToShadow, was.worldToShadow);
    note(ViewUniform::LightDir, now.lightDir, was.lightDir);
    note(ViewUniform::LightColor, now.lightColor, was.lightColor);
    note(ViewUniform::Ambient, now.ambient, was.ambient);
    note(ViewUniform::ShadowStrength, now.shadowStrength, was.shadowStrength);
    note(ViewUniform::Time, now.time, was.time);
    return changed;
}

void ViewEncoder::DrawView(const ViewSetup& view, const std::vector<DrawItem>& items, RenderStats& stats) {
    ++m_ViewSerial;
    m_ViewValues.viewProjection = view.projection * view.worldToCamera;
    m_ViewValues.worldToShadow = view.light.worldToShadow;
    m_ViewValues.lightDir = view.light.direction;
    m_ViewValues.lightColor = view.light.color;
    m_ViewValues.ambient = view.light.ambient;
    m_ViewValues.shadowStrength = view.light.shadowStrength;
    m_ViewValues.time = view.time;
    const bool shadows = view.light.enabled && view.light.shadows;
    if (shadows) {
        GatherShadowCasters(items);
    } else {
        m_Upload.assign(items.begin(), items.end());
        m_FirstShadow = m_Upload.size();
    }
    m_FirstInstance.clear();
    size_t next = 0;
    for (const DrawItem& item : m_Upload) {
        m_FirstInstance.push_back(next);
        next += static_cast<size_t>(item.instanceCount);
    }
    stats.glCalls += m_Device.UploadInstances(m_Upload);
    m_BoundMesh = nullptr;
    m_Program = -1;
    if (shadows) {
        DrawShadowPass(view, stats);
    }
    stats.glCalls += m_Device.BeginView(view);
    // Textures may have been bound by uploads since the last view.
    m_MainTextureKnown = false;
    stats.glCalls += m_Device.BindTexture(1, nullptr);
    m_BoundMesh = nullptr;
    const bool receiving = shadows;
    bool blending = false;
    const std::string* shader = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.shadowOnly) {
            continue; // out of sight: its shadow was drawn, nothing else is
        }
        if (!shader || item.material->GetShaderName() != *shader) {
            shader = &item.material->GetShaderName();
            int program = -1;
            stats.glCalls += m_Device.UseProgram(*shader, program);
            m_Program = program;
            if (program < 0) {
                continue;
            }
            if (static_cast<size_t>(program) >= m_Programs.size()) {
                m_Programs.resize(static_cast<size_t>(program) + 1);
            }
            ProgramState& state = m_Programs[static_cast<size_t>(program)];
            if (state.view != m_ViewSerial) {
                state.view = m_ViewSerial;
                // A program keeps its inputs from view to view: only what changed is set.
                if (const uint32_t changed = ChangedViewValues(state, m_ViewValues); changed != 0) {
                    stats.glCalls += m_Device.SetViewUniforms(view, changed);
                }
                state.viewValues = m_ViewValues;
                state.viewKnown = true;
            }
        }
        if (m_Program < 0) {
            continue;
        }
        const bool transparent = item.material->IsTransparent();
        if (transparent != blending) {
            blending = transparent;
            stats.glCalls += m_Device.SetBlending(blending);
        }
        DrawItem shown = item;
        shown.receiveShadows = item.receiveShadows && receiving;
        DrawItemNow(shown, m_FirstInstance[i], stats);
    }
    stats.glCalls += m_Device.EndView();
}

void ViewEncoder::DrawUi(const UiDrawList& list, int width, int height, RenderStats& stats) {
    if (list.commands.empty()) {
        return;
    }
    stats.glCalls += m_Device.BeginUi(list, width, height);
    // Forces clip, texture and flags to be sent for the first drawn command, even where they equal
    // the initial local values.
    bool first = true;
    glm::ivec4 clip{0, 0, 0, 0};
    const Texture* texture = nullptr;
    bool alphaOnly = false, grey = false;
    for (const UiDrawCommand& cmd : list.commands) {
        // Skipped before any state is compared, so the remembered state still matches what the
        // device was last told.
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) {
            continue;
        }
        if (first || cmd.clip != clip) {
            stats.glCalls += m_Device.SetUiClip(cmd.clip);
            clip = cmd.clip;
        }
        if (first || cmd.texture.get() != texture) {
            stats.glCalls += m_Device.BindUiTexture(cmd.texture.get());
            texture = cmd.texture.get();
        }
        if (first || cmd.alphaOnlyTexture != alphaOnly || cmd.grey != grey) {
            stats.glCalls += m_Device.SetUiFlags(cmd.alphaOnlyTexture, cmd.grey);
            alphaOnly = cmd.alphaOnlyTexture;
            grey = cmd.grey;
        }
        first = false;
        stats.glCalls += m_Device.DrawUiCommand(cmd);
        ++stats.drawCalls;
        stats.triangles += cmd.indexCount / 3;
    }
    // Reached even if each command was skipped, so BeginUi is paired with an EndUi.
    stats.glCalls += m_Device.EndUi();
}

} // namespace Engine
