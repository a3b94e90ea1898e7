#pragma once

#include "map/astar/Link.h"

#include <array>
#include <cstddef>

namespace Kernel {

// The outgoing edges of one node. A grid cell never has more than eight neighbours, so the
// edges live inside the node: relinking a whole grid allocates nothing.
class LinkList {
public:
    // Most edges a node can have.
    static constexpr std::size_t CAPACITY = 8;

    // Appends an edge; the caller never adds more than CAPACITY.
    void Add(const Link& link) { m_Links[m_Count++] = link; }
    // Drops every edge.
    void Clear() { m_Count = 0; }
    // Number of edges.
    std::size_t size() const { return m_Count; }
    // True when there is no edge.
    bool empty() const { return m_Count == 0; }
    // Edge `i`, in the order they were added.
    const Link& operator[](std::size_t i) const { return m_Links[i]; }
    // First edge, for range-for.
    const Link* begin() const { return m_Links.data(); }
    // One past the last edge.
    const Link* end() const { return m_Links.data() + m_Count; }

private:
    std::array<Link, CAPACITY> m_Links{};
    std::size_t m_Count = 0;
};

} // namespace Kernel
