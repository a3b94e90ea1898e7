#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTraversal.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Fills a UI draw list with every visible graphic of every canvas, in draw order, merging
// neighbouring graphics that share texture, clip and flags into one command. The list is
// kept between frames: the graphics are gathered again only after the hierarchy or the
// layout changed, and a graphic's triangles are made again only when its content,
// transform, alpha or clip changed (in place when they keep their size and batch).
class UiBatcher {
public:
    // Brings `list` up to date (it must be the list the last call filled, or empty).
    void Build(UiDrawList& list);
    // Forgets the cached list, so that the next Build starts over.
    void Invalidate() { m_HierarchyStamp = 0; }

private:
    // What a graphic looked like when its triangles were last made.
    struct NodeState {
        uint64_t content = 0;
        Matrix4 matrix{0.0f};
        float alpha = -1;
        bool clipped = false;
        Rect clip;
        // Where its triangles sit in the list; drawn false when it added none.
        bool drawn = false;
        uint32_t firstVertex = 0, vertexCount = 0, indexCount = 0;
        TexturePtr texture;
        glm::ivec4 clipPixels{0, 0, 0, 0};
        bool grey = false, alphaTexture = false;
    };

    // Makes the graphic's screen-space triangles in m_Scratch; false when it draws nothing.
    bool MakeTriangles(const UiVisit& v, NodeState& state);
    void Rebuild(UiDrawList& list);
    // Rewrites changed graphics in place; false when one no longer fits its place.
    bool Patch(UiDrawList& list);
    void Append(UiDrawList& list, NodeState& state);

    UiNodes m_Nodes;
    std::vector<NodeState> m_States;
    UiMesh m_Scratch;
    // The list the last call filled and its version then: any other list starts over.
    const UiDrawList* m_List = nullptr;
    uint64_t m_ListVersion = 0;
    uint64_t m_HierarchyStamp = 0;
    uint64_t m_LayoutStamp = 0;
    int m_ScreenStamp = -1;
};

} // namespace Engine
