#include "map/astar/AStarMap.h"

#include <algorithm>

namespace Kernel {

AStarMap::AStarMap(int32_t cols, int32_t rows) : numCols(std::max(cols, 0)), numRows(std::max(rows, 0)) {
    m_Nodes.reserve(static_cast<std::size_t>(numCols) * static_cast<std::size_t>(numRows));
    for (int32_t i = 0; i < numCols; ++i) {
        for (int32_t j = 0; j < numRows; ++j) {
            m_Nodes.emplace_back(i, j);
        }
    }
}

void AStarMap::CalculateLinks(int type) {
    // The block values are gathered into one byte per cell first: the neighbour tests then
    // read a small dense array instead of striding across whole nodes.
    m_BlockedScratch.resize(m_Nodes.size());
    for (std::size_t k = 0; k < m_Nodes.size(); ++k) {
        m_BlockedScratch[k] = m_Nodes[k].Block > 0 ? 1 : 0;
    }
    m_UseScratch = true;
    for (AStarNode& node : m_Nodes) {
        InitNodeLink(node, type);
    }
    m_UseScratch = false;
}

void AStarMap::InitNodeLink(AStarNode& node, int type) {
    node.Links.Clear();
    const int32_t x0 = std::max(0, node.X - 1);
    const int32_t x1 = std::min(numCols - 1, node.X + 1);
    const int32_t y0 = std::max(0, node.Y - 1);
    const int32_t y1 = std::min(numRows - 1, node.Y + 1);
    for (int32_t i = x0; i <= x1; ++i) {
        for (int32_t j = y0; j <= y1; ++j) {
            if ((i == node.X && j == node.Y) || Blocked(i, j)) {
                continue;
            }
            AStarNode* test = GetNode(i, j);
            const bool diagonal = i != node.X && j != node.Y;
            if (!diagonal) {
                node.Links.Add(Link(test, straightCost));
                continue;
            }
            if (type != LINK_HEX && (Blocked(node.X, j) || Blocked(i, node.Y))) {
                continue; // no cutting across a blocked corner
            }
            if (type == LINK_FOUR) {
                continue;
            }
            if (type == LINK_HEX) {
                if ((node.X - i) * (node.Y - j) != 1) {
                    node.Links.Add(Link(test, straightCost));
                }
                continue;
            }
            node.Links.Add(Link(test, diagonalCost));
        }
    }
}

void AStarMap::Destroy() {
    m_Nodes.clear();
    m_Nodes.shrink_to_fit();
    numCols = 0;
    numRows = 0;
    startNode = nullptr;
    endNode = nullptr;
}

} // namespace Kernel
