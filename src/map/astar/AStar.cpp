#include "map/astar/AStar.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

AStar::AStar(AStarMap* map) : map(map) {}

float AStar::Heuristic(const AStarNode& node) const {
    const float dx = static_cast<float>(node.X - endNode->X);
    const float dy = static_cast<float>(node.Y - endNode->Y);
    return dx * dx + dy * dy;
}

bool AStar::FindPath(bool optimization) {
    needOptimization = optimization;
    startNode = map->GetStartNode();
    endNode = map->GetEndNode();
    if (startNode == nullptr || endNode == nullptr) {
        return false;
    }
    ++nowVersion;
    open.Clear();
    startNode->G = 0.0f;
    AStarNode* current = startNode;
    current->Version = nowVersion;
    while (current != endNode) {
        const int32_t slot = map->SlotOf(*current);
        const uint8_t links = current->Links;
        for (int k = 0; k < 8; ++k) {
            if (!(links & (1u << k))) {
                continue;
            }
            AStarNode* n = map->NodeAt(slot + map->NeighbourOffset(k));
            const float g = current->G + map->LinkCost(k);
            const float h = Heuristic(*n);
            const float f = g + h;
            if (n->Version != nowVersion) {
                n->Parent = slot;
                n->F = f;
                n->G = g;
                n->H = h;
                open.Ins(n);
                n->Version = nowVersion;
            } else if (f < n->F) {
                // The node keeps its heap place; a node already popped is not reopened.
                n->Parent = slot;
                n->F = f;
                n->G = g;
                n->H = h;
            }
        }
        if (open.Count() == 0) {
            return false;
        }
        current = open.Pop();
    }
    BuildPath();
    if (needOptimization) {
        Optimize(path);
    }
    return true;
}

void AStar::BuildPath() {
    path.clear();
    AStarNode* node = endNode;
    path.push_back(node);
    while (node != startNode) {
        node = map->NodeAt(node->Parent);
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
}

bool AStar::IsThrough(const AStarNode& a, const AStarNode& b) const {
    const float dx = static_cast<float>(b.X - a.X);
    const float dy = static_cast<float>(b.Y - a.Y);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 1.0f) {
        return true;
    }
    const float theta = std::atan2(dy, dx);
    const float cosTheta = std::cos(theta);
    const float sinTheta = std::sin(theta);
    for (int d = 1; static_cast<float>(d) < length; ++d) {
        const float fd = static_cast<float>(d);
        const int x = Engine::Math::RoundToInt(static_cast<float>(a.X) + cosTheta * fd);
        const int y = Engine::Math::RoundToInt(static_cast<float>(a.Y) + sinTheta * fd);
        if (x < 0 || y < 0 || x >= map->GetNumCols() || y >= map->GetNumRows()) {
            Engine::Log::Error("Is Through Error,{} {} {} {} {}", x, y, a.X, a.Y, d);
            continue;
        }
        if (map->GetNode(x, y)->Block > 0) {
            return false;
        }
    }
    return true;
}

// Smoothing. From node i we look for the farthest node k (down to i + 2) that a straight
// line reaches, and cut out everything between; the scan then goes on two places further,
// at the node after the one reached. The last node is never a shortcut target, so a path
// always keeps the node before its end. When nothing from i + 2 on is in sight of node i,
// node i + 1 becomes the next start: the scan can only move forward, the list keeps its
// first and last node, and what is left stays in path order.
void AStar::Optimize(std::vector<AStarNode*>& nodes) const {
    if (nodes.size() < 4) {
        return;
    }
    std::size_t i = 0;
    while (i + 1 < nodes.size()) {
        const AStarNode& a = *nodes[i];
        bool cut = false;
        for (std::size_t k = nodes.size() - 2; k >= i + 2; --k) {
            if (IsThrough(a, *nodes[k])) {
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            nodes.begin() + static_cast<std::ptrdiff_t>(k));
                cut = true;
                break;
            }
        }
        i += cut ? 2 : 1;
    }
}

void AStar::Destroy() {
    if (map != nullptr) {
        map->Destroy();
    }
    map = nullptr;
    startNode = nullptr;
    endNode = nullptr;
    path.clear();
    path.shrink_to_fit();
    open.Clear();
}

} // namespace Kernel
