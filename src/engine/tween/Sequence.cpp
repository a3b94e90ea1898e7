#include "engine/tween/Sequence.h"

#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A point on the timeline that calls back once per pass.
class CallbackTween : public Tween {
public:
    explicit CallbackTween(std::function<void()> callback) : Tween(0), m_Callback(std::move(callback)) {}

protected:
    void Render(float /*time*/) override {
        if (!m_Fired) {
            // Set before the call, so a callback that causes another render does not fire twice.
            m_Fired = true;
            if (m_Callback) {
                m_Callback();
            }
        }
    }

public:
    void RewindForReplay() override {
        Tween::RewindForReplay();
        m_Fired = false;
    }

private:
    std::function<void()> m_Callback;
    bool m_Fired = false;
};

// Time only.
class IntervalTween : public Tween {
public:
    explicit IntervalTween(float seconds) : Tween(seconds) {}

protected:
    void Render(float /*time*/) override {}
};

} // namespace

void Sequence::Add(float start, const TweenPtr& tween) {
    if (!tween) {
        return;
    }
    tween->MarkInSequence();
    // Endless loops inside a sequence would never let it end: they play once.
    if (std::isinf(tween->GetFullDuration())) {
        // Must come before the length is computed below, or m_Length would become infinite.
        tween->SetLoops(1);
    }
    m_Items.push_back({start, tween});
    m_LastStart = start;
    // The length never shrinks: after Append of 2 s and Join of 3 s, both starting at 0, it is 3,
    // and the next Append starts there.
    m_Length = std::max(m_Length, start + tween->GetFullDuration());
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    Add(m_Length, tween);
    return Self();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    Add(m_LastStart, tween);
    return Self();
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
    const float last = m_LastStart;
    Add(std::max(0.0f, time), tween);
    // Restored so that a later Join still lines up with the last appended or joined element, not
    // with the inserted one.
    m_LastStart = last;
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    Add(m_Length, MakePooled<IntervalTween>(seconds));
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    Add(m_Length, MakePooled<CallbackTween>(std::move(callback)));
    return Self();
}

SequencePtr Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Insert(time, MakePooled<CallbackTween>(std::move(callback)));
}

void Sequence::Render(float time) {
    // By place, up to the items there are now: a callback may append to the sequence (which
    // may move the list), so each item is held while it runs.
    const size_t count = m_Items.size();
    for (size_t i = 0; i < count && i < m_Items.size(); ++i) {
        const Item item = m_Items[i];
        const float local = time - item.start;
        if (local < 0 && item.tween->GetElapsed() <= 0) {
            continue;
        }
        item.tween->Goto(std::clamp(local, 0.0f, item.tween->GetFullDuration()));
    }
}

void Sequence::OnNewPass() {
    for (const Item& item : m_Items) {
        // Clears m_Fired in callback children, which lets them fire again in the next pass.
        item.tween->RewindForReplay();
    }
}

void Sequence::RewindForReplay() {
    Tween::RewindForReplay();
    OnNewPass();
}

} // namespace Engine
