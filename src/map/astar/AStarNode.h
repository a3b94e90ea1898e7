#pragma once

#include "map/astar/LinkList.h"

#include <cstdint>

namespace Kernel {

// One cell of the search grid, with its search state and its precomputed edges.
class AStarNode {
public:
    // A node at column `x`, row `y`, passable, never searched.
    AStarNode(int32_t x = 0, int32_t y = 0) : X(x), Y(y) {}

    int32_t X;                   // column, fixed at construction
    int32_t Y;                   // row, fixed at construction
    float F = 0.0f;              // G + H
    float G = 0.0f;              // cost from the start
    float H = 0.0f;              // estimate to the goal
    AStarNode* Parent = nullptr; // predecessor on the best known route
    int32_t Version = 0;         // number of the search that last touched this node
    LinkList Links;              // outgoing edges, rebuilt by AStarMap::CalculateLinks
    int32_t Block = 0;           // 0 passable, above 0 impassable
};

} // namespace Kernel
