#pragma once

#include <cstdint>

namespace Kernel {

// One cell of the search grid: 32 bytes. Its edges are one bit per neighbour (the map knows
// where each neighbour lies and what the step costs), its predecessor a slot of the grid.
class AStarNode {
public:
    // A node at column `x`, row `y`, passable, never searched.
    AStarNode(int32_t x = 0, int32_t y = 0) : X(static_cast<int16_t>(x)), Y(static_cast<int16_t>(y)) {}

    int16_t X;           // column, fixed at construction
    int16_t Y;           // row, fixed at construction
    float F = 0.0f;      // G + H
    float G = 0.0f;      // cost from the start
    float H = 0.0f;      // estimate to the goal
    int32_t Version = 0; // number of the search that last touched this node
    int32_t Parent = -1; // grid slot of the predecessor on the best known route
    int16_t Block = 0;   // 0 passable, above 0 impassable
    uint8_t Links =
        0; // bit k set: an edge to neighbour k (AStarMap::NEIGHBOUR_DX/DY), rebuilt by CalculateLinks
};

static_assert(sizeof(AStarNode) <= 32, "a grid cell stays within 32 bytes");

} // namespace Kernel
