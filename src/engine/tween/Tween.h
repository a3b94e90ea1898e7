#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>

namespace Engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// How a looping tween starts each new pass.
enum class LoopType {
    Restart, // from the start again
    Yoyo     // backwards, then forwards again
};

// Something that changes over time: one value from where it was to an end value, or a
// sequence of such. Created through the functions of Tweens.h and advanced once per frame
// after every Update, on scaled time unless SetUnscaled(true).
//
// Timeline: the delay, then `loops` passes of the duration (-1 loops: for ever). Start values
// are read when the delay has passed. A tween whose target object is destroyed stops itself
// without its callbacks. Setters return the tween, for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // `loops` passes (-1: endless) of the given kind.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advance on unscaled time (keeps running while the game is paused).
    TweenPtr SetUnscaled(bool unscaled);
    // The object this tween belongs to: kill-by-target finds it, its destruction stops it.
    TweenPtr SetTarget(const Object* target);
    // Called once, after the last pass.
    TweenPtr OnComplete(std::function<void()> callback);
    // Called after every step that changed the value.
    TweenPtr OnUpdate(std::function<void()> callback);
    // Called once, when the delay is over and the start values were read.
    TweenPtr OnStart(std::function<void()> callback);
    // Called once whenever the tween ends, completed or killed.
    TweenPtr OnKill(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to its end (completion callback included).
    void Kill(bool complete = false);
    // Jumps to the end, calls the completion callback, and stops.
    void Complete() { Kill(true); }
    void Pause() { m_Paused = true; }
    void Play() { m_Paused = false; }

    // Alive: not killed and not finished.
    bool IsActive() const { return !m_Killed && !m_Completed; }
    bool IsComplete() const { return m_Completed; }
    bool IsPlaying() const { return IsActive() && !m_Paused; }
    // Length of one pass in seconds.
    virtual float GetDuration() const { return m_Duration; }
    // Delay plus every pass; infinity for endless loops.
    float GetFullDuration() const;
    float GetElapsed() const { return m_Elapsed; }
    Ease GetEase() const { return m_Ease; }
    ObjectId GetTargetId() const { return m_Target; }
    bool HasTarget() const { return m_HasTarget; }
    bool IsUnscaled() const { return m_Unscaled; }
    bool IsInSequence() const { return m_InSequence; }

    // Moves the tween to `time` seconds on its own timeline and applies the value there.
    // Used by the tween system and by sequences.
    void Goto(float time);
    // Advances by `delta` seconds.
    void Advance(float delta) { Goto(m_Elapsed + delta); }
    // Forgets loop progress (not start values) before a parent sequence replays it.
    virtual void RewindForReplay();
    void MarkInSequence() { m_InSequence = true; }

protected:
    explicit Tween(float duration) : m_Duration(duration < 0 ? 0 : duration) {}
    // Reads start values; called once when the delay has passed.
    virtual void OnFirstStart() {}
    // Applies the state at `time` seconds into one pass (0 to GetDuration()).
    virtual void Render(float time) = 0;
    // A new pass begins (restart loops); sequences rewind their children.
    virtual void OnNewPass() {}
    // Eased progress for a time inside one pass.
    float Progress(float time) const;

    float m_Duration;

private:
    void FinishKill();

    Ease m_Ease = DEFAULT_EASE;
    float m_Delay = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_Unscaled = false;
    ObjectId m_Target;
    bool m_HasTarget = false;
    std::function<void()> m_OnComplete, m_OnUpdate, m_OnStart, m_OnKill;

    float m_Elapsed = 0;
    int m_Pass = -1;
    bool m_Started = false;
    bool m_Completed = false;
    bool m_Killed = false;
    bool m_Paused = false;
    bool m_InSequence = false;
};

} // namespace Engine
