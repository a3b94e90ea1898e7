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
    // Room for `count` tweens running at once: starting that many in play allocates nothing.
    void Reserve(size_t count);
    // Tweens still running on their own (not inside sequences).
    size_t GetActiveCount() const;
    // True when a live tween has this target.
    bool IsTweening(ObjectId target) const;

    void OnAfterUpdate() override;

private:
    // Drops the finished tweens, unless a walk over the list is under way.
    void Compact();

    std::vector<TweenPtr> m_Tweens;
    // The frame's copy of the list (callbacks may start or kill tweens): kept, so that a frame
    // allocates nothing for it.
    std::vector<TweenPtr> m_Running;
    // Walks by place over m_Tweens under way (kills from callbacks nest): the list is compacted
    // only when the outermost is done, so places stay valid.
    int m_Walks = 0;
    bool m_Installed = false;
};

} // namespace Engine
