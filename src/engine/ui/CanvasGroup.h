#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades and locks a whole UI subtree: alpha multiplies down the tree through nested groups;
// a group that is not interactable disables the widgets below it; one that does not block
// raycasts lets the pointer pass through everything below it.
class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    bool WantsFrameCalls() const override { return false; }

    float GetAlpha() const { return m_Alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from affecting this subtree.
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `object` and its ancestors.
    static float GetEffectiveAlpha(const GameObject* object);
    // False when an enabled group on `object` or above is not interactable.
    static bool IsInteractable(const GameObject* object);
    // False when an enabled group on `object` or above does not block raycasts.
    static bool BlocksRaycasts(const GameObject* object);

private:
    float m_Alpha = 1;
};

} // namespace Engine
