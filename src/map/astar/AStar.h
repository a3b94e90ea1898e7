#pragma once

#include "map/astar/AStarMap.h"
#include "map/astar/BinaryHeap.h"

#include <cstdint>
#include <vector>

namespace Kernel {

// A* over an AStarMap's precomputed edges. No per-search reset of the grid: every search
// gets a new version number, and a node whose Version differs has not been seen yet.
// The heuristic is the squared cell distance (no square root), which favours speed over
// the shortest route; the optional smoothing then drops nodes a straight line can skip.
class AStar {
public:
    // A searcher over `map`, which must outlive it (or be destroyed through Destroy).
    explicit AStar(AStarMap* map);

    // Searches from the map's start node to its end node; smooths the result when
    // `optimization`. False when no route exists (the previous path is then kept).
    bool FindPath(bool optimization);
    // A copy of the last path found, start first, end last.
    std::vector<AStarNode*> GetPath() const { return path; }
    // Destroys the map, forgets it and the path; the searcher is not used afterwards.
    void Destroy();
    // Squared cell distance from `node` to the end node.
    float Heuristic(const AStarNode& node) const;
    // True when the straight line from `a` to `b` crosses no blocked cell (b itself untested).
    bool IsThrough(const AStarNode& a, const AStarNode& b) const;
    // Drops intermediate nodes of `nodes` (start first) that a straight line can skip.
    void Optimize(std::vector<AStarNode*>& nodes) const;

    BinaryHeap open;
    AStarMap* map;
    AStarNode* startNode = nullptr;
    AStarNode* endNode = nullptr;
    std::vector<AStarNode*> path;
    int32_t nowVersion = 0;
    bool needOptimization = true;

private:
    void BuildPath();
};

} // namespace Kernel
