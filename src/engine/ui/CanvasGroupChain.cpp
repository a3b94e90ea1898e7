/*
 * Answers whether a widget may be used from a cached list of groups, searched for again only when
 * the hierarchy stamp or the asked object differs.
 */
#include "engine/ui/CanvasGroupChain.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void CanvasGroupChain::Refresh(const GameObject* object) {
    m_Groups.clear();
    for (const GameObject* o = object; o; o = o->GetParent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
            m_Groups.push_back(g);
        }
    }
    m_Object = object;
    m_Stamp = HierarchyStamp::Get();
}

bool CanvasGroupChain::IsInteractable(const GameObject* object) {
    if (m_Stamp != HierarchyStamp::Get() || m_Object != object) {
        Refresh(object);
    }
    for (const CanvasGroup* g : m_Groups) {
        if (!g->interactable) {
            return false;
        }
        // Tested after the group's own flag, so a group that ignores its parents can still lock
        // its subtree.
        if (g->ignoreParentGroups) {
            break;
        }
    }
    return true;
}

} // namespace Engine
