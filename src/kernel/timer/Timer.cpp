#include "kernel/timer/Timer.h"

#include "engine/core/Time.h"
#include "kernel/events/Event.h"

#include <algorithm>

namespace Kernel {

namespace {

float Now() {
    return Engine::Time::GetTime();
}

// Due once its period has run out; a sum that is not a number is never due.
bool IsDue(const Timer::TimerItem* item, float now) {
    return item->start + item->dura <= now;
}

} // namespace

void Timer::TimerItem::Clear() {
    dura = 0;
    repeat = false;
    start = 0;
    callback = nullptr;
    callback2 = nullptr;
    data.reset();
}

void Timer::TimerItem::poolInitial() {
    Clear();
    ++m_Serial;
    m_FiredIn = 0;
}

Timer::Timer(const Timer& other)
    : Engine::ComponentT<Timer, ComponentEventDispatcher>(other), UpdateAction(other.UpdateAction),
      LateUpdateAction(other.LateUpdateAction) {}

Timer::~Timer() {
    for (TimerItem* item : m_TimerItems) {
        ObjectPool<TimerItem>::Delete(item);
    }
}

void Timer::Schedule(float duration, bool repeat, const Action& callback, const DataAction& callback2,
                     Payload data) {
    TimerItem* item = ObjectPool<TimerItem>::New();
    item->repeat = repeat;
    item->dura = duration;
    item->start = Now();
    item->callback = callback;
    item->callback2 = callback2;
    item->data = std::move(data);
    InsertTimerItem(item);
}

void Timer::Once(float duration, const Action& callback) {
    Schedule(duration, false, callback, nullptr, {});
}

void Timer::Once(float duration, const DataAction& callback, Payload data) {
    Schedule(duration, false, nullptr, callback, std::move(data));
}

void Timer::Loop(float duration, const Action& callback) {
    Schedule(duration, true, callback, nullptr, {});
}

void Timer::Loop(float duration, const DataAction& callback, Payload data) {
    Schedule(duration, true, nullptr, callback, std::move(data));
}

void Timer::Clear(const Action& callback) {
    for (size_t i = m_TimerItems.size(); i-- > 0;) {
        TimerItem* item = m_TimerItems[i];
        if (item->callback == callback) {
            m_TimerItems.erase(m_TimerItems.begin() + static_cast<std::ptrdiff_t>(i));
            ObjectPool<TimerItem>::Delete(item);
        }
    }
}

void Timer::Remove(const DataAction& callback) {
    for (size_t i = m_TimerItems.size(); i-- > 0;) {
        TimerItem* item = m_TimerItems[i];
        if (item->callback2 == callback) {
            m_TimerItems.erase(m_TimerItems.begin() + static_cast<std::ptrdiff_t>(i));
            ObjectPool<TimerItem>::Delete(item);
        }
    }
}

void Timer::AddTick(const Tick& call) {
    if (std::find(m_TickLst.begin(), m_TickLst.end(), call) == m_TickLst.end()) {
        m_TickLst.push_back(call);
    }
}

void Timer::RemoveTick(const Tick& call) {
    std::erase(m_TickLst, call);
}

void Timer::Update() {
    DispatchEvent(Event::TIMER_UPDATE);
    UpdateTick();
    if (UpdateAction) {
        UpdateAction();
    }
    ExectTimeWheel();
}

void Timer::LateUpdate() {
    if (LateUpdateAction) {
        LateUpdateAction();
    }
}

void Timer::UpdateTick() {
    // A copy: ticks added now start next frame, ticks removed now still get this frame.
    const std::vector<Tick> ticks = m_TickLst;
    const float delta = Engine::Time::GetDeltaTime();
    for (const Tick& tick : ticks) {
        if (tick) {
            tick(delta);
        }
    }
    std::erase(m_TickLst, nullptr);
}

void Timer::InsertTimerItem(TimerItem* item) {
    // Placed by the time it has left, so the list stays ordered for rescheduled repeats
    // too (for a new entry that is its full duration). Entries with the same time left
    // stay behind it, so equal deadlines fire in scheduling order.
    const float now = Now();
    const float left = item->dura - (now - item->start);
    // Time left never increases along the list, so the entries with more time left form a
    // prefix; the new entry goes right behind it (the first such entry seen from the end).
    auto behind = std::partition_point(m_TimerItems.begin(), m_TimerItems.end(), [&](const TimerItem* other) {
        return other->dura - (now - other->start) > left;
    });
    m_TimerItems.insert(behind, item);
}

void Timer::ExectTimeWheel() {
    const float now = Now();
    const uint64_t turn = ++m_Turn;

    // Firing pass over a snapshot, soonest first. Callbacks may schedule and cancel: a
    // cancelled entry is back in the pool (or reused by a newer timer, another serial) and
    // is skipped; a timer scheduled now is not in the snapshot and waits for the next frame.
    struct Snap {
        TimerItem* item;
        uint32_t serial;
    };
    std::vector<Snap> due;
    for (size_t i = m_TimerItems.size(); i-- > 0 && IsDue(m_TimerItems[i], now);) {
        due.push_back(Snap{m_TimerItems[i], m_TimerItems[i]->m_Serial});
    }
    for (const Snap& snap : due) {
        TimerItem* item = snap.item;
        if (item->m_Serial != snap.serial) {
            continue;
        }
        item->m_FiredIn = turn;
        if (item->callback) {
            const Action call = item->callback;
            call();
        }
        if (item->m_Serial == snap.serial && item->callback2) {
            const DataAction call = item->callback2;
            const Payload data = item->data;
            call(data);
        }
    }

    // Rescheduling pass over the due tail of the live list: what fired this turn goes
    // back to the pool or, when repeating, moves on by exactly one period.
    size_t first = m_TimerItems.size();
    while (first > 0 && IsDue(m_TimerItems[first - 1], now)) {
        --first;
    }
    std::vector<TimerItem*> fired;
    size_t kept = first;
    for (size_t j = first; j < m_TimerItems.size(); ++j) {
        TimerItem* item = m_TimerItems[j];
        if (item->m_FiredIn == turn) {
            fired.push_back(item);
        } else {
            m_TimerItems[kept++] = item;
        }
    }
    m_TimerItems.resize(kept);
    for (auto it = fired.rbegin(); it != fired.rend(); ++it) {
        TimerItem* item = *it;
        if (item->repeat) {
            item->start += item->dura;
            InsertTimerItem(item);
        } else {
            ObjectPool<TimerItem>::Delete(item);
        }
    }
}

} // namespace Kernel
