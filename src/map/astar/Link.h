#pragma once

namespace Kernel {

class AStarNode;

// One outgoing edge of a grid node: the neighbour it leads to and what the step costs.
struct Link {
    // Builds an edge to `node` costing `cost`.
    Link(AStarNode* node = nullptr, float cost = 0.0f) : Node(node), Cost(cost) {}

    AStarNode* Node; // the neighbour; owned by the grid
    float Cost;      // cost of the step
};

} // namespace Kernel
