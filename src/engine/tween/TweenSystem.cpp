/*
 * Keeps the list of tweens that run on their own and advances them once per frame. Loops that can
 * run callbacks walk a copy or a moved-out list, because a callback may add or kill tweens and so
 * change m_Tweens. Ended tweens and those taken over by a sequence may stay listed until Compact,
 * so the queries filter them out again.
 */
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
    const std::vector<TweenPtr> running = m_Tweens;
    for (const TweenPtr& t : running) {
        // Checked per tween, since a callback earlier in this loop may have ended it.
        if (!t->IsActive() || t->IsInSequence()) {
            continue;
        }
        // Comes before the pause check so that a paused tween also stops when its target is
        // destroyed.
        if (TargetGone(*t)) {
            t->Kill(false);
            continue;
        }
        if (!t->IsPlaying()) {
            continue;
        }
        t->Advance(t->IsUnscaled() ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    }
    Compact();
}

void TweenSystem::Compact() {
    std::erase_if(m_Tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

int TweenSystem::KillByTarget(ObjectId target, bool complete) {
    int count = 0;
    const std::vector<TweenPtr> running = m_Tweens;
    for (const TweenPtr& t : running) {
        if (t->IsActive() && !t->IsInSequence() && t->HasTarget() && t->GetTargetId() == target) {
            t->Kill(complete);
            ++count;
        }
    }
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
