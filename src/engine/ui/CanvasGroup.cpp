/*
 * Combines the settings of canvas groups from an object up through its ancestors. Alphas multiply,
 * while one group that forbids interaction or raycasts settles the answer for everything below it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {

// Visits enabled groups, nearest first, until f returns false.
template <class F> void ForEachGroupUp(const GameObject* object, F&& f) {
    for (const GameObject* o = object; o; o = o->GetParent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
            // f runs before the flag is tested, so a group that ignores its parents still counts
            // itself.
            if (!f(*g) || g->ignoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::GetEffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.GetAlpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject* object) {
    bool result = true;
    // The assignment is also the return value, so the walk ends at the first group that forbids
    // interaction.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

} // namespace Engine
