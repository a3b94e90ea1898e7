#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

// The live components of one kind, kept by the components themselves: they add themselves in
// OnEnable and leave in OnDisable (and in their destructor, for objects torn down without
// callbacks), so the systems that serve them never walk the scene to find them. Kept in
// enable order, which is also the order the systems see them in.
template <class T> class ComponentRegistry {
public:
    void Add(T* component) {
        if (std::find(m_Items.begin(), m_Items.end(), component) == m_Items.end()) {
            m_Items.push_back(component);
        }
    }
    void Remove(T* component) {
        const auto it = std::find(m_Items.begin(), m_Items.end(), component);
        if (it != m_Items.end()) {
            m_Items.erase(it);
        }
    }
    const std::vector<T*>& Items() const { return m_Items; }

private:
    std::vector<T*> m_Items;
};

} // namespace Engine
