#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

#include <functional>
#include <vector>

namespace Engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens, waits and callbacks on one timeline. A tween put into a sequence belongs to it:
// it no longer runs on its own, and it starts (reads its start values) when the sequence
// reaches it. Build a sequence before its first frame runs.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    // Adds `tween` after everything added so far.
    SequencePtr Append(const TweenPtr& tween);
    // Adds `tween` at the start time of the last appended or joined element.
    SequencePtr Join(const TweenPtr& tween);
    // Adds `tween` at `time` seconds.
    SequencePtr Insert(float time, const TweenPtr& tween);
    // Adds a wait at the end.
    SequencePtr AppendInterval(float seconds);
    // Adds a callback at the end.
    SequencePtr AppendCallback(std::function<void()> callback);
    // Adds a callback at `time` seconds.
    SequencePtr InsertCallback(float time, std::function<void()> callback);

    float GetDuration() const override { return m_Length; }
    void RewindForReplay() override;

protected:
    void Render(float time) override;
    void OnNewPass() override;

private:
    struct Item {
        float start;
        TweenPtr tween;
    };
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void Add(float start, const TweenPtr& tween);

    // On the tween pool: a sequence made in play builds its list without the heap.
    std::vector<Item, TweenAllocator<Item>> m_Items;
    float m_Length = 0;
    float m_LastStart = 0;
};

} // namespace Engine
