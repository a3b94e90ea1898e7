/*
 * Maps a tween's own time to a value. Goto takes an absolute time, removes the delay, splits the
 * rest into a pass number and a time inside that pass, and hands that time to the derived class's
 * Render. Advancing and killing with completion both go through Goto, except that an endless tween
 * has no end to go to. A completed tween ignores Goto until RewindForReplay; a killed one ignores
 * it for good.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace Engine {

TweenPtr Tween::SetEase(Ease ease) {
    m_Ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    m_Delay = seconds < 0 ? 0 : seconds;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Stored as either -1 or at least 1, so zero loops still plays one pass.
    m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_LoopType = type;
    return shared_from_this();
}

TweenPtr Tween::SetUnscaled(bool unscaled) {
    m_Unscaled = unscaled;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    m_Target = target ? target->GetInstanceId() : ObjectId{};
    m_HasTarget = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    m_OnUpdate = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> callback) {
    m_OnStart = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
    m_OnKill = std::move(callback);
    return shared_from_this();
}

float Tween::GetFullDuration() const {
    if (m_Loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return m_Delay + GetDuration() * static_cast<float>(m_Loops);
}

float Tween::Progress(float time) const {
    const float d = GetDuration();
    // A zero-length pass counts as finished, which also avoids dividing by zero.
    return Evaluate(m_Ease, d > 0 ? time / d : 1.0f);
}

void Tween::RewindForReplay() {
    m_Completed = false;
    // -1 means no pass entered yet, so the next Goto does not first render the end of an old pass.
    // m_Started stays set, which keeps the start values.
    m_Pass = -1;
    m_Elapsed = 0;
}

void Tween::Goto(float time) {
    if (m_Killed || m_Completed) {
        return;
    }
    m_Elapsed = time;
    if (time < m_Delay) {
        return;
    }
    if (!m_Started) {
        m_Started = true;
        OnFirstStart();
        if (m_OnStart) {
            m_OnStart();
        }
    }
    const float t = time - m_Delay;
    const float d = GetDuration();
    int pass = 0;
    float passTime = d;
    bool done = false;
    if (d <= 0) {
        done = m_Loops >= 0;
    } else {
        // With delay 1, duration 2 and 3 loops, time 6 gives t 5, pass 2 and passTime 1. Time 7
        // gives pass 3, which is clamped to the end of pass 2 and marks the tween done.
        pass = static_cast<int>(std::floor(t / d));
        passTime = t - static_cast<float>(pass) * d;
        if (m_Loops >= 0 && pass >= m_Loops) {
            pass = m_Loops - 1;
            passTime = d;
            done = true;
        }
    }
    const bool yoyo = m_LoopType == LoopType::Yoyo;
    if (pass != m_Pass) {
        if (m_Pass >= 0 && !yoyo) {
            // Finish the pass we are leaving, so nothing in it is skipped.
            Render(d);
            OnNewPass();
        }
        m_Pass = pass;
    }
    // Odd yoyo passes are mirrored: with d 2, passTime 0.5 renders 1.5. Two yoyo loops therefore
    // end on the start value.
    const bool backwards = yoyo && (pass % 2 == 1);
    Render(backwards ? d - passTime : passTime);
    if (m_OnUpdate) {
        m_OnUpdate();
    }
    if (done) {
        // Set before the callbacks, so a Kill made inside them returns at once.
        m_Completed = true;
        if (m_OnComplete) {
            m_OnComplete();
        }
        FinishKill();
    }
}

void Tween::Kill(bool complete) {
    if (m_Killed || m_Completed) {
        return;
    }
    if (complete) {
        const float full = GetFullDuration();
        if (std::isinf(full)) {
            if (!m_Started) {
                m_Started = true;
                OnFirstStart();
            }
            Render(GetDuration());
            m_Completed = true;
            if (m_OnComplete) {
                m_OnComplete();
            }
            FinishKill();
        } else {
            Goto(full);
        }
        // Goto has already run the kill callback if it completed the tween.
        if (m_Completed) {
            return;
        }
    }
    m_Killed = true;
    FinishKill();
}

void Tween::FinishKill() {
    // Moved out first, so a replayed tween does not call it again.
    auto onKill = std::move(m_OnKill);
    m_OnKill = nullptr;
    if (onKill) {
        onKill();
    }
}

} // namespace Engine
