#include "map/astar/AStarMap.h"

#include <algorithm>

namespace Kernel {

AStarMap::AStarMap(int32_t cols, int32_t rows)
    : numCols(std::clamp(cols, 0, 32767)), numRows(std::clamp(rows, 0, 32767)) {
    m_Nodes.reserve(static_cast<std::size_t>(numCols) * static_cast<std::size_t>(numRows));
    for (int32_t i = 0; i < numCols; ++i) {
        for (int32_t j = 0; j < numRows; ++j) {
            m_Nodes.emplace_back(i, j);
        }
    }
}

LinkList AStarMap::GetLinks(int32_t x, int32_t y) {
    LinkList out;
    const int32_t slot = static_cast<int32_t>(Slot(x, y));
    const uint8_t links = m_Nodes[static_cast<std::size_t>(slot)].Links;
    for (int k = 0; k < 8; ++k) {
        if (links & (1u << k)) {
            out.Add(Link(NodeAt(slot + m_Offsets[k]), m_Costs[k]));
        }
    }
    return out;
}

void AStarMap::CalculateLinks(int type) {
    for (int k = 0; k < 8; ++k) {
        const bool diagonal = NEIGHBOUR_DX[k] != 0 && NEIGHBOUR_DY[k] != 0;
        m_Offsets[k] = NEIGHBOUR_DX[k] * numRows + NEIGHBOUR_DY[k];
        // Hexagonal layouts step to their two kept diagonals at the straight cost.
        m_Costs[k] = diagonal && type != LINK_HEX ? diagonalCost : straightCost;
    }
    if (type == LINK_EIGHT) {
        LinkEight();
        return;
    }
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

void AStarMap::LinkEight() {
    // Block flags with a blocked border all round: every cell's eight neighbours are then
    // plain reads, with no edge of the grid to test.
    const std::size_t stride = static_cast<std::size_t>(numRows) + 2;
    m_BlockedScratch.assign((static_cast<std::size_t>(numCols) + 2) * stride, 1);
    for (int32_t x = 0; x < numCols; ++x) {
        for (int32_t y = 0; y < numRows; ++y) {
            m_BlockedScratch[(static_cast<std::size_t>(x) + 1) * stride + static_cast<std::size_t>(y) + 1] =
                m_Nodes[Slot(x, y)].Block > 0 ? 1 : 0;
        }
    }
    for (int32_t x = 0; x < numCols; ++x) {
        const uint8_t* left = &m_BlockedScratch[static_cast<std::size_t>(x) * stride];
        const uint8_t* mid = left + stride;
        const uint8_t* right = mid + stride;
        AStarNode* column = &m_Nodes[Slot(x, 0)];
        for (int32_t y = 0; y < numRows; ++y) {
            const std::size_t j = static_cast<std::size_t>(y) + 1;
            const bool up = mid[j - 1], down = mid[j + 1], west = left[j], east = right[j];
            // Edge order: (-1,-1) (-1,0) (-1,1) (0,-1) (0,1) (1,-1) (1,0) (1,1); a diagonal
            // needs both cells beside it open (no cutting across a blocked corner).
            uint8_t links = 0;
            links |= static_cast<uint8_t>(!left[j - 1] && !west && !up) << 0;
            links |= static_cast<uint8_t>(!west) << 1;
            links |= static_cast<uint8_t>(!left[j + 1] && !west && !down) << 2;
            links |= static_cast<uint8_t>(!up) << 3;
            links |= static_cast<uint8_t>(!down) << 4;
            links |= static_cast<uint8_t>(!right[j - 1] && !east && !up) << 5;
            links |= static_cast<uint8_t>(!east) << 6;
            links |= static_cast<uint8_t>(!right[j + 1] && !east && !down) << 7;
            column[y].Links = links;
        }
    }
}

void AStarMap::InitNodeLink(AStarNode& node, int type) {
    uint8_t links = 0;
    for (int k = 0; k < 8; ++k) {
        const int32_t i = node.X + NEIGHBOUR_DX[k];
        const int32_t j = node.Y + NEIGHBOUR_DY[k];
        if (i < 0 || j < 0 || i >= numCols || j >= numRows || Blocked(i, j)) {
            continue;
        }
        const bool diagonal = i != node.X && j != node.Y;
        if (diagonal) {
            if (type != LINK_HEX && (Blocked(node.X, j) || Blocked(i, node.Y))) {
                continue; // no cutting across a blocked corner
            }
            if (type == LINK_FOUR || (type == LINK_HEX && (node.X - i) * (node.Y - j) == 1)) {
                continue;
            }
        }
        links = static_cast<uint8_t>(links | (1u << k));
    }
    node.Links = links;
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
