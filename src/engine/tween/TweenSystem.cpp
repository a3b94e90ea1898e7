#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

TweenSystem& TweenSystem::Get() {
    static TweenSystem system;
    return system;
}

void TweenSystem::Add(const TweenPtr& tween) {
    if (!m_Installed) {
        m_Installed = true;
        Runtime::AddSystem(this, 0);
    }
    m_Tweens.push_back(tween);
}

namespace {

// Looks the target up by id, so no pointer to a destroyed object is ever followed. A tween without
// a target is never gone.
bool TargetGone(const Tween& t) {
    return t.HasTarget() && ObjectTable::Lookup(t.GetTargetId()) == nullptr;
}

} // namespace

void TweenSystem::OnAfterUpdate() {
    // Copy: callbacks may start or kill tweens; new ones run from the next frame.
    m_Running.assign(m_Tweens.begin(), m_Tweens.end());
    for (const TweenPtr& t : m_Running) {
        if (!t->IsActive() || t->IsInSequence()) {
            continue;
        }
        if (TargetGone(*t)) {
            t->Kill(false);
            continue;
        }
        if (!t->IsPlaying()) {
            continue;
        }
        t->Advance(t->IsUnscaled() ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    }
    m_Running.clear(); // lets go of finished tweens now
    Compact();
}

void TweenSystem::Reserve(size_t count) {
    m_Tweens.reserve(count);
    m_Running.reserve(count);
}

void TweenSystem::Compact() {
    if (m_Walks > 0) {
        return;
    }
    std::erase_if(m_Tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

int TweenSystem::KillByTarget(ObjectId target, bool complete) {
    int count = 0;
    // By place, up to the tweens there are now: a kill's callbacks may start more (left be)
    // or kill others (only marked until the walk is done).
    ++m_Walks;
    const size_t end = m_Tweens.size();
    for (size_t i = 0; i < end && i < m_Tweens.size(); ++i) { // KillAll from a callback empties it
        const TweenPtr t = m_Tweens[i];
        if (t->IsActive() && !t->IsInSequence() && t->HasTarget() && t->GetTargetId() == target) {
            t->Kill(complete);
            ++count;
        }
    }
    --m_Walks;
    Compact();
    return count;
}

void TweenSystem::KillAll() {
    // Taking the list first means a tween added by a kill callback lands in the emptied m_Tweens
    // and is not killed here.
    const std::vector<TweenPtr> running = std::move(m_Tweens);
    m_Tweens.clear();
    for (const TweenPtr& t : running) {
        t->Kill(false);
    }
}

size_t TweenSystem::GetActiveCount() const {
    return static_cast<size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence();
    }));
}

bool TweenSystem::IsTweening(ObjectId target) const {
    return std::any_of(m_Tweens.begin(), m_Tweens.end(), [&](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence() && t->HasTarget() && t->GetTargetId() == target;
    });
}

} // namespace Engine
