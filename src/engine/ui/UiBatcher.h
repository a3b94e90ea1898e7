#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTraversal.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Fills a UI draw list with every visible graphic of every canvas, in draw order, merging
// neighbouring graphics that share texture, clip and flags into one command. The list is
// kept between frames: the graphics are gathered again only after the hierarchy's shape
// changed, and a graphic's triangles are made again only when its content, rectangle,
// transform, alpha or clip changed. Each graphic owns a slot in the list with room to spare;
// what it leaves unused (a shorter text, a hidden label) holds empty triangles, so a graphic
// that changes size, shows or hides is rewritten in place. The list is laid out again only
// when one outgrows its slot or changes batch.
class UiBatcher {
public:
    // Brings `list` up to date (it must be the list the last call filled, or empty).
    void Build(UiDrawList& list);
    // Forgets the cached list, so that the next Build starts over.
    void Invalidate() { m_HierarchyStamp = 0; }
    // How many times the list was laid out from scratch, for tests and measurements.
    uint64_t GetRebuildCount() const { return m_Rebuilds; }

private:
    // What a graphic looked like when its triangles were last made, and its slot.
    struct NodeState {
        uint64_t content = 0;
        Matrix4 matrix{0.0f};
        Rect rect;
        float alpha = -1;
        bool live = false; // it was live when last looked at
        bool clipped = false;
        Rect clip;
        // Whether its triangles are in the slot now.
        bool drawn = false;
        // The slot: room for vertexRoom vertices and indexRoom indices from the firsts, of which
        // the first vertexCount/indexCount are in use. No room until it has drawn once.
        uint32_t firstVertex = 0, vertexCount = 0, vertexRoom = 0;
        uint32_t firstIndex = 0, indexCount = 0, indexRoom = 0;
        // The batch of the slot: what its triangles were last drawn with.
        TexturePtr texture;
        glm::ivec4 clipPixels{0, 0, 0, 0};
        bool grey = false, alphaTexture = false;
    };

    // Makes the graphic's screen-space triangles in m_Scratch; false when it draws nothing.
    bool MakeTriangles(const UiVisit& v, NodeState& state);
    // Notes how the node looks now in `state` (all but its triangles and slot).
    static void Note(const UiVisit& v, const Matrix4& matrix, const Rect& rect, uint64_t content,
                     NodeState& state);
    void Rebuild(UiDrawList& list);
    // Rewrites changed graphics in their slots; false when one no longer fits its slot.
    bool Patch(UiDrawList& list, bool layoutMoved);
    // Adds a slot for `state` at the end of the list, holding m_Scratch when drawn.
    void Append(UiDrawList& list, NodeState& state);
    // Writes m_Scratch into the slot, or empty triangles only when `drawn` is false.
    void Fill(UiDrawList& list, NodeState& state, bool drawn);
    // Gives the new nodes the slots' room their graphics had before the gathering.
    void CarryRoom(const UiNodes& before, const std::vector<NodeState>& states);

    UiNodes m_Nodes;
    std::vector<NodeState> m_States;
    // The nodes and states before the last gathering, kept to carry the slots' room over.
    UiNodes m_OldNodes;
    std::vector<NodeState> m_OldStates;
    UiMesh m_Scratch;
    // The list the last call filled and its version then: any other list starts over.
    const UiDrawList* m_List = nullptr;
    uint64_t m_ListVersion = 0;
    uint64_t m_HierarchyStamp = 0;
    uint64_t m_LayoutStamp = 0;
    int m_ScreenStamp = -1;
    uint64_t m_Rebuilds = 0;
};

} // namespace Engine
