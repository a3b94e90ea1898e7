#pragma once

#include "map/astar/AStarNode.h"

#include <vector>

namespace Kernel {

// The open list of the search: an array heap ordered by F, smallest at the root. Element 0 is
// an empty placeholder so that the parent of element k is element k / 2.
class BinaryHeap {
public:
    // An empty heap (just the placeholder).
    BinaryHeap();

    // Inserts `node`; it rises only past parents whose F is strictly larger.
    void Ins(AStarNode* node);
    // Removes and returns the node with the smallest F. Never called on an empty heap.
    AStarNode* Pop();
    // a.F < b.F.
    static bool JustMin(const AStarNode* a, const AStarNode* b) { return a->F < b->F; }
    // Number of nodes held (the placeholder does not count).
    std::size_t Count() const { return Array.size() - 1; }
    // Empties the heap, keeping its storage for the next search.
    void Clear();

    std::vector<AStarNode*> Array; // element 0 is the placeholder
};

} // namespace Kernel
