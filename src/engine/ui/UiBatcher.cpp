#include "engine/ui/UiBatcher.h"

#include "engine/core/HierarchyStamp.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {

glm::ivec4 ClipToPixels(const UiVisit& v) {
    if (!v.clipped) {
        return {0, 0, 0, 0};
    }
    const int x0 = static_cast<int>(std::floor(v.clip.x));
    const int y0 = static_cast<int>(std::floor(v.clip.y));
    const int x1 = static_cast<int>(std::ceil(v.clip.x + v.clip.width));
    const int y1 = static_cast<int>(std::ceil(v.clip.y + v.clip.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameBatch(const UiDrawCommand& c, const TexturePtr& texture, const glm::ivec4& clip, bool grey,
               bool alpha) {
    return c.texture == texture && c.clip == clip && c.grey == grey && c.alphaOnlyTexture == alpha;
}

// Versions handed to lists, unique across lists, so that a list made afresh where an old one
// stood never passes for it.
uint64_t NextVersion() {
    static uint64_t version = 0;
    return ++version;
}

} // namespace

bool UiBatcher::MakeTriangles(const UiVisit& v, NodeState& state) {
    m_Scratch.Clear();
    Graphic* g = v.graphic;
    const RectTransform* rt = g->GetRectTransform();
    const float alpha = v.alpha * g->GetColor().a * g->GetTint().a;
    if (!rt || alpha <= 0) {
        return false;
    }
    if (v.clipped && (v.clip.width <= 0 || v.clip.height <= 0)) {
        return false;
    }
    const Matrix4& m = rt->GetLocalToWorldMatrix();
    const float ppu = glm::length(Vector3(m[0]));
    Vector4 color = g->GetColor() * g->GetTint();
    color.a = alpha;
    g->PopulateMesh(m_Scratch, color, ppu);
    if (m_Scratch.indices.empty()) {
        return false;
    }
    Vector2 lo(1e30f), hi(-1e30f);
    for (UiVertex& vertex : m_Scratch.vertices) {
        vertex.position = Vector2(m * Vector4(vertex.position, 0, 1));
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    // Rows scrolled out of a mask cost nothing further.
    if (v.clipped && (hi.x < v.clip.x || hi.y < v.clip.y || lo.x > v.clip.x + v.clip.width ||
                      lo.y > v.clip.y + v.clip.height)) {
        return false;
    }
    state.texture = g->GetMainTexture();
    state.clipPixels = ClipToPixels(v);
    state.grey = g->GetMaterialForRendering().IsGray();
    state.alphaTexture = state.texture && g->IsAlphaTexture();
    return true;
}

void UiBatcher::Append(UiDrawList& list, NodeState& state) {
    state.firstVertex = static_cast<uint32_t>(list.vertices.size());
    state.vertexCount = static_cast<uint32_t>(m_Scratch.vertices.size());
    state.indexCount = static_cast<uint32_t>(m_Scratch.indices.size());
    list.vertices.insert(list.vertices.end(), m_Scratch.vertices.begin(), m_Scratch.vertices.end());
    if (list.commands.empty() ||
        !SameBatch(list.commands.back(), state.texture, state.clipPixels, state.grey, state.alphaTexture)) {
        UiDrawCommand cmd;
        cmd.texture = state.texture;
        cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
        cmd.clip = state.clipPixels;
        cmd.grey = state.grey;
        cmd.alphaOnlyTexture = state.alphaTexture;
        list.commands.push_back(cmd);
    }
    for (uint32_t index : m_Scratch.indices) {
        list.indices.push_back(state.firstVertex + index);
    }
    list.commands.back().indexCount += state.indexCount;
}

void UiBatcher::Rebuild(UiDrawList& list) {
    list.Clear();
    for (size_t i = 0; i < m_Nodes.nodes.size(); ++i) {
        const UiVisit v = UiTraversal::Evaluate(m_Nodes, m_Nodes.nodes[i]);
        NodeState& state = m_States[i];
        state.content = v.graphic->GetContentHash();
        state.alpha = v.alpha;
        state.clipped = v.clipped;
        state.clip = v.clip;
        const RectTransform* rt = v.graphic->GetRectTransform();
        state.matrix = rt ? rt->GetLocalToWorldMatrix() : Matrix4(0.0f);
        state.drawn = MakeTriangles(v, state);
        if (state.drawn) {
            Append(list, state);
        }
    }
    list.version = NextVersion();
}

bool UiBatcher::Patch(UiDrawList& list) {
    bool changed = false;
    for (size_t i = 0; i < m_Nodes.nodes.size(); ++i) {
        const UiNode& node = m_Nodes.nodes[i];
        NodeState& state = m_States[i];
        const UiVisit v = UiTraversal::Evaluate(m_Nodes, node);
        const RectTransform* rt = node.graphic->GetRectTransform();
        const Matrix4& matrix = rt ? rt->GetLocalToWorldMatrix() : state.matrix;
        const uint64_t content = node.graphic->GetContentHash();
        if (content == state.content && matrix == state.matrix && v.alpha == state.alpha &&
            v.clipped == state.clipped && (!v.clipped || v.clip == state.clip)) {
            continue;
        }
        NodeState next = state;
        next.content = content;
        next.matrix = matrix;
        next.alpha = v.alpha;
        next.clipped = v.clipped;
        next.clip = v.clip;
        next.drawn = MakeTriangles(v, next);
        const bool fits =
            next.drawn == state.drawn &&
            (!next.drawn || (m_Scratch.vertices.size() == state.vertexCount &&
                             m_Scratch.indices.size() == state.indexCount && next.texture == state.texture &&
                             next.clipPixels == state.clipPixels && next.grey == state.grey &&
                             next.alphaTexture == state.alphaTexture));
        if (!fits) {
            return false;
        }
        // Same size and batch: only the corners move, the indices stay valid.
        if (next.drawn) {
            std::memcpy(list.vertices.data() + state.firstVertex, m_Scratch.vertices.data(),
                        m_Scratch.vertices.size() * sizeof(UiVertex));
        }
        state = next;
        changed = true;
    }
    if (changed) {
        list.version = NextVersion();
    }
    return true;
}

void UiBatcher::Build(UiDrawList& list) {
    const bool reshaped =
        m_HierarchyStamp != HierarchyStamp::GetUi() || m_ScreenStamp != Screen::GetChangeStamp() ||
        m_LayoutStamp != RectTransform::GetLayoutStamp() || m_List != &list || m_ListVersion != list.version;
    if (reshaped) {
        // Gathering lays the canvases out, which may move the layout stamp itself.
        UiTraversal::Collect(m_Nodes);
        m_States.resize(m_Nodes.nodes.size());
        m_HierarchyStamp = HierarchyStamp::GetUi();
        m_ScreenStamp = Screen::GetChangeStamp();
        m_LayoutStamp = RectTransform::GetLayoutStamp();
        Rebuild(list);
    } else if (!Patch(list)) {
        Rebuild(list);
    }
    m_List = &list;
    m_ListVersion = list.version;
}

} // namespace Engine
