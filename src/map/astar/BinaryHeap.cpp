/*
 * Keeps the heap order of the search's open list by moving nodes up on insertion and down on
 * removal.
 */
#include "map/astar/BinaryHeap.h"

#include <utility>

namespace Kernel {

BinaryHeap::BinaryHeap() {
    Array.push_back(nullptr);
}

void BinaryHeap::Clear() {
    Array.resize(1);
}

void BinaryHeap::Ins(AStarNode* node) {
    Array.push_back(node);
    std::size_t k = Array.size() - 1;
    while (k > 1 && JustMin(node, Array[k / 2])) {
        std::swap(Array[k], Array[k / 2]);
        k /= 2;
    }
}

// The last node takes the root's place, then sinks by swapping with its smaller child until no
// child has a strictly smaller F. With a single node the array shrinks to the placeholder and the
// loop ends at once.
AStarNode* BinaryHeap::Pop() {
    AStarNode* result = Array[1];
    Array[1] = Array.back();
    Array.pop_back();
    const std::size_t size = Array.size();
    std::size_t k = 1;
    while (true) {
        const std::size_t left = k * 2;
        if (left >= size) {
            break;
        }
        std::size_t child = left;
        if (left + 1 < size && JustMin(Array[left + 1], Array[left])) {
            child = left + 1;
        }
        if (!JustMin(Array[child], Array[k])) {
            break;
        }
        std::swap(Array[child], Array[k]);
        k = child;
    }
    return result;
}

} // namespace Kernel
