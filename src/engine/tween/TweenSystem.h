#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

// Runs every live tween once per frame, after all Updates, on scaled or unscaled time.
// Registers itself with the frame loop when the first tween is made.
class TweenSystem : public FrameSystem {
public:
    static TweenSystem& Get();

    // Starts running `tween` (from the next step).
    void Add(const TweenPtr& tween);
    // Stops every tween with this target; returns how many.
    int KillByTarget(ObjectId target, bool complete);
    // Stops every tween (tests, scene resets); without callbacks.
    void KillAll();
    // Tweens still running on their own (not inside sequences).
    size_t GetActiveCount() const;
    // True when a live tween has this target.
    bool IsTweening(ObjectId target) const;

    void OnAfterUpdate() override;

private:
    void Compact();

    std::vector<TweenPtr> m_Tweens;
    bool m_Installed = false;
};

} // namespace Engine
