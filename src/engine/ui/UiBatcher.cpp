#include "engine/ui/UiBatcher.h"

#include "engine/core/HierarchyStamp.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

glm::ivec4 ClipToPixels(const UiVisit& v) {
    if (!v.clipped) {
        return {0, 0, 0, 0};
    }
    // Rounded outward, so pixels the clip covers only in part are kept: a clip from 10.4 with a
    // width of 5.2 becomes 10 to 16.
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

// False means there is nothing to draw; the texture, clip pixels and shading flags in state then
// keep their earlier values.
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
    // The length of the matrix's first column is the scale along x. A scale of 2 makes a label of
    // font size 14 rasterise at 28.
    const float ppu = glm::length(Vector3(m[0]));
    Vector4 color = g->GetColor() * g->GetTint();
    color.a = alpha;
    g->PopulateMesh(m_Scratch, color, ppu);
    if (m_Scratch.indices.empty()) {
        return false;
    }
    Vector2 lo(1e30f), hi(-1e30f);
    for (UiVertex& vertex : m_Scratch.vertices) {
        // Positions are transformed here, so nodes with different matrices can share one draw
        // command.
        vertex.position = Vector2(m * Vector4(vertex.position, 0, 1));
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    // Rows scrolled out of a mask cost nothing further.
    if (v.clipped && (hi.x < v.clip.x || hi.y < v.clip.y || lo.x > v.clip.x + v.clip.width ||
                      lo.y > v.clip.y + v.clip.height)) {
        return false;
    }
    // Asked after PopulateMesh, because laying out text can change the font's atlas.
    state.texture = g->GetMainTexture();
    state.clipPixels = ClipToPixels(v);
    state.grey = g->GetMaterialForRendering().IsGray();
    state.alphaTexture = state.texture && g->IsAlphaTexture();
    return true;
}

void UiBatcher::Note(const UiVisit& v, const Matrix4& matrix, const Rect& rect, uint64_t content,
                     NodeState& state) {
    state.content = content;
    state.matrix = matrix;
    state.rect = rect;
    state.alpha = v.alpha;
    state.clipped = v.clipped;
    state.clip = v.clip;
    state.live = true;
}

void UiBatcher::Fill(UiDrawList& list, NodeState& state, bool drawn) {
    uint32_t used = 0;
    if (drawn) {
        std::memcpy(list.vertices.data() + state.firstVertex, m_Scratch.vertices.data(),
                    m_Scratch.vertices.size() * sizeof(UiVertex));
        uint32_t* out = list.indices.data() + state.firstIndex;
        for (uint32_t index : m_Scratch.indices) {
            out[used++] = state.firstVertex + index;
        }
        state.vertexCount = static_cast<uint32_t>(m_Scratch.vertices.size());
    } else {
        state.vertexCount = 0;
    }
    state.indexCount = used;
    // The rest of the slot: triangles with three equal corners, which cover no pixel.
    std::fill(list.indices.begin() + state.firstIndex + used,
              list.indices.begin() + state.firstIndex + state.indexRoom, state.firstVertex);
}

void UiBatcher::Append(UiDrawList& list, NodeState& state) {
    state.firstVertex = static_cast<uint32_t>(list.vertices.size());
    state.firstIndex = static_cast<uint32_t>(list.indices.size());
    list.vertices.resize(list.vertices.size() + state.vertexRoom);
    list.indices.resize(list.indices.size() + state.indexRoom);
    if (list.commands.empty() ||
        !SameBatch(list.commands.back(), state.texture, state.clipPixels, state.grey, state.alphaTexture)) {
        UiDrawCommand cmd;
        cmd.texture = state.texture;
        cmd.firstIndex = state.firstIndex;
        cmd.clip = state.clipPixels;
        cmd.grey = state.grey;
        cmd.alphaOnlyTexture = state.alphaTexture;
        list.commands.push_back(cmd);
    }
    list.commands.back().indexCount += state.indexRoom;
    Fill(list, state, state.drawn);
}

namespace {

// Room for `need` in a slot that has `room`: what it has when that is enough, else the need
// and half as much again once it has outgrown a slot (labels that grow keep growing), rounded
// to whole steps.
uint32_t RoomFor(uint32_t need, uint32_t room, uint32_t step) {
    if (need <= room) {
        return room;
    }
    const uint32_t wanted = room == 0 ? need : need + need / 2;
    return (wanted + step - 1) / step * step;
}

} // namespace

void UiBatcher::Rebuild(UiDrawList& list) {
    ++m_Rebuilds;
    const size_t vertexRoom = list.vertices.capacity(), indexRoom = list.indices.capacity(),
                 commandRoom = list.commands.capacity();
    list.Clear();
    for (size_t i = 0; i < m_Nodes.nodes.size(); ++i) {
        const UiNode& node = m_Nodes.nodes[i];
        NodeState& state = m_States[i];
        const UiVisit v = UiTraversal::Evaluate(m_Nodes, node);
        if (!v.graphic) {
            state.live = false;
            state.drawn = false;
            if (!node.graphic.IsValid()) {
                state.vertexRoom = state.indexRoom = 0; // gone for good
            }
        } else {
            const RectTransform* rt = v.graphic->GetRectTransform();
            Note(v, rt ? rt->GetLocalToWorldMatrix() : Matrix4(0.0f), rt ? rt->GetRect() : Rect{},
                 v.graphic->GetContentHash(), state);
            state.drawn = MakeTriangles(v, state);
            if (state.drawn) {
                state.vertexRoom =
                    RoomFor(static_cast<uint32_t>(m_Scratch.vertices.size()), state.vertexRoom, 4);
                state.indexRoom =
                    RoomFor(static_cast<uint32_t>(m_Scratch.indices.size()), state.indexRoom, 6);
            }
        }
        if (state.vertexRoom > 0) {
            Append(list, state);
        }
    }
    // A list that had to grow gets room for half as much again: the next layouts (labels shown
    // for the first time, one outgrowing its slot) fit without allocating.
    const auto headroom = [](auto& v, size_t had) {
        if (v.capacity() > had) {
            v.reserve(v.size() + v.size() / 2);
        }
    };
    headroom(list.vertices, vertexRoom);
    headroom(list.indices, indexRoom);
    headroom(list.commands, commandRoom);
    list.version = NextVersion();
}

bool UiBatcher::Patch(UiDrawList& list, bool layoutMoved) {
    bool changed = false;
    for (size_t i = 0; i < m_Nodes.nodes.size(); ++i) {
        const UiNode& node = m_Nodes.nodes[i];
        NodeState& state = m_States[i];
        const UiVisit v = UiTraversal::Evaluate(m_Nodes, node);
        if (!v.graphic) {
            if (state.drawn) {
                Fill(list, state, false);
                state.drawn = false;
                changed = true;
            }
            state.live = false;
            continue;
        }
        const RectTransform* rt = v.graphic->GetRectTransform();
        const Matrix4& matrix = rt ? rt->GetLocalToWorldMatrix() : state.matrix;
        // Rectangles move only with the layout stamp; one coming back into sight is measured anew.
        const Rect rect = rt && (layoutMoved || !state.live) ? rt->GetRect() : state.rect;
        const uint64_t content = v.graphic->GetContentHash();
        if (state.live && content == state.content && matrix == state.matrix && rect == state.rect &&
            v.alpha == state.alpha && v.clipped == state.clipped && (!v.clipped || v.clip == state.clip)) {
            continue;
        }
        NodeState next = state;
        Note(v, matrix, rect, content, next);
        const bool drawn = MakeTriangles(v, next);
        if (drawn) {
            const bool fits = m_Scratch.vertices.size() <= state.vertexRoom &&
                              m_Scratch.indices.size() <= state.indexRoom && next.texture == state.texture &&
                              next.clipPixels == state.clipPixels && next.grey == state.grey &&
                              next.alphaTexture == state.alphaTexture;
            if (!fits) {
                return false;
            }
        }
        if (drawn || state.drawn) {
            Fill(list, next, drawn);
        }
        next.drawn = drawn;
        state = next;
        changed = true;
    }
    if (changed) {
        list.version = NextVersion();
    }
    return true;
}

void UiBatcher::CarryRoom(const UiNodes& before, const std::vector<NodeState>& states) {
    m_States.assign(m_Nodes.nodes.size(), NodeState{});
    // The order mostly stays: look a few nodes ahead of the last match.
    constexpr size_t LOOK_AHEAD = 8;
    size_t next = 0;
    for (size_t i = 0; i < m_Nodes.nodes.size() && next < before.nodes.size(); ++i) {
        const size_t end = std::min(before.nodes.size(), next + LOOK_AHEAD);
        for (size_t k = next; k < end; ++k) {
            if (before.nodes[k].graphic == m_Nodes.nodes[i].graphic) {
                m_States[i] = states[k];
                m_States[i].live = false; // looked at afresh
                next = k + 1;
                break;
            }
        }
    }
}

void UiBatcher::Build(UiDrawList& list) {
    const bool reshaped = m_HierarchyStamp != HierarchyStamp::GetUi() ||
                          m_ScreenStamp != Screen::GetChangeStamp() || m_List != &list ||
                          m_ListVersion != list.version;
    if (reshaped) {
        std::swap(m_Nodes, m_OldNodes);
        std::swap(m_States, m_OldStates);
        // Gathering lays the canvases out, which may move the layout stamp itself.
        UiTraversal::Collect(m_Nodes);
        CarryRoom(m_OldNodes, m_OldStates);
        m_HierarchyStamp = HierarchyStamp::GetUi();
        m_ScreenStamp = Screen::GetChangeStamp();
        Rebuild(list);
    } else if (!Patch(list, m_LayoutStamp != RectTransform::GetLayoutStamp())) {
        Rebuild(list);
    }
    m_LayoutStamp = RectTransform::GetLayoutStamp();
    m_List = &list;
    m_ListVersion = list.version;
}

} // namespace Engine
