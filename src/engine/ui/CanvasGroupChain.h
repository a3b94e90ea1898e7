#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class CanvasGroup;
class GameObject;

// The live canvas groups on one object and its ancestors, nearest first, for a widget that asks
// every frame whether it may be used: the groups are searched for again only after the hierarchy
// changed (a component enabled, disabled or destroyed, an object moved), while their fields are
// read at each question, so setting `interactable` on a group takes effect at once.
// A copy starts empty: the copied widget sits on another object.
class CanvasGroupChain {
public:
    CanvasGroupChain() = default;
    CanvasGroupChain(const CanvasGroupChain&) {}
    CanvasGroupChain& operator=(const CanvasGroupChain&) {
        m_Stamp = 0;
        return *this;
    }

    // False when a live group on `object` or above, up to one that ignores its parents, is not
    // interactable.
    bool IsInteractable(const GameObject* object);

private:
    void Refresh(const GameObject* object);

    uint64_t m_Stamp = 0; // the hierarchy stamp the groups were found at, 0 when never
    const GameObject* m_Object = nullptr;
    std::vector<const CanvasGroup*> m_Groups;
};

} // namespace Engine
