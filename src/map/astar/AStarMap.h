#pragma once

#include "map/astar/AStarNode.h"
#include "map/astar/LinkList.h"

#include <cstdint>
#include <vector>

namespace Kernel {

// A grid of search nodes with per-node block values and precomputed neighbour edges.
// Nodes are addressed [column][row]; coordinates handed in must lie inside the grid, which
// holds at most 32767 columns and rows.
class AStarMap {
public:
    // Link types of CalculateLinks.
    static constexpr int LINK_EIGHT = 0; // eight neighbours, no corner cutting
    static constexpr int LINK_FOUR = 1;  // four neighbours
    static constexpr int LINK_HEX = 2;   // six neighbours of a hexagonal layout

    // The eight neighbours in edge order (columns ascending, then rows ascending).
    static constexpr int8_t NEIGHBOUR_DX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    static constexpr int8_t NEIGHBOUR_DY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

    // A `cols` by `rows` grid of passable nodes without edges.
    AStarMap(int32_t cols, int32_t rows);

    // The node at column `x`, row `y`.
    AStarNode* GetNode(int32_t x, int32_t y) { return &m_Nodes[Slot(x, y)]; }
    // Sets the block value of one node (kept within 16 bits, its sign kept); takes effect in
    // the edges at the next CalculateLinks.
    void SetBlock(int32_t x, int32_t y, int32_t value) {
        m_Nodes[Slot(x, y)].Block = static_cast<int16_t>(value > 32767    ? 32767
                                                         : value < -32768 ? -32768
                                                                          : value);
    }
    // The grid slot of a node of this grid, and the node in a slot.
    int32_t SlotOf(const AStarNode& node) const { return static_cast<int32_t>(&node - m_Nodes.data()); }
    AStarNode* NodeAt(int32_t slot) { return &m_Nodes[static_cast<std::size_t>(slot)]; }
    // Where neighbour k lies from a slot, and what the step to it costs (as of the last
    // CalculateLinks).
    int32_t NeighbourOffset(int k) const { return m_Offsets[k]; }
    float LinkCost(int k) const { return m_Costs[k]; }
    // The edges of a node as a list, in edge order.
    LinkList GetLinks(int32_t x, int32_t y);
    // Picks the node searches start from.
    void SetStartNode(int32_t x, int32_t y) { startNode = GetNode(x, y); }
    // Picks the node searches go to.
    void SetEndNode(int32_t x, int32_t y) { endNode = GetNode(x, y); }
    // Node searches start from (null until set).
    AStarNode* GetStartNode() const { return startNode; }
    // Node searches go to (null until set).
    AStarNode* GetEndNode() const { return endNode; }
    // Number of columns.
    int32_t GetNumCols() const { return numCols; }
    // Number of rows.
    int32_t GetNumRows() const { return numRows; }
    // Recomputes every node's edges, column by column, rows ascending.
    void CalculateLinks(int type);
    // Rebuilds the edges of one node (with the costs of the last CalculateLinks).
    void InitNodeLink(AStarNode& node, int type);
    // Drops the nodes and the start and end node; the grid is not used afterwards.
    void Destroy();

    AStarNode* startNode = nullptr;
    AStarNode* endNode = nullptr;
    int32_t numCols;
    int32_t numRows;
    float straightCost = 1.0f;
    float diagonalCost = 1.414f;

private:
    std::size_t Slot(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(numRows) + static_cast<std::size_t>(y);
    }
    bool Blocked(int32_t x, int32_t y) const {
        return m_UseScratch ? m_BlockedScratch[Slot(x, y)] != 0 : m_Nodes[Slot(x, y)].Block > 0;
    }

    // CalculateLinks for eight neighbours, on a bordered copy of the block flags.
    void LinkEight();

    // One flat block, column-major, so [column][row] is column * rows + row.
    std::vector<AStarNode> m_Nodes;
    // Block flags gathered for one CalculateLinks pass.
    std::vector<uint8_t> m_BlockedScratch;
    bool m_UseScratch = false;
    int32_t m_Offsets[8] = {};
    float m_Costs[8] = {};
};

} // namespace Kernel
