#pragma once

#include "kernel/events/ComponentEventDispatcher.h"
#include "kernel/pool/ObjectPool.h"
#include "kernel/pool/ObjectPoolItemBase.h"
#include "kernel/utils/Callback.h"
#include "kernel/utils/Payload.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Kernel {

// The game's scheduler of delayed and repeating calls and of per-frame ticks, on scaled
// game time. The schedule is one list ordered by time left, soonest last, so a frame looks
// only at the due entries at its end. One per game, on the engine host object.
//
// Every frame (Update): dispatches "timer_update" (target: this timer), calls the ticks with
// the scaled frame delta, calls UpdateAction, then fires the due timers. LateUpdateAction
// runs in the late phase. A timer fires at most once a frame; a repeating one keeps its
// phase (each period starts one period after the previous one).
class Timer : public Engine::ComponentT<Timer, ComponentEventDispatcher> {
public:
    using Action = Callback<void()>;
    using DataAction = Callback<void(const Payload&)>;
    using Tick = Callback<void(float)>;

    // One scheduled call, pooled.
    class TimerItem : public ObjectPoolItemBase {
    public:
        float dura = 0;       // delay of a once-timer, period of a repeating one (seconds)
        bool repeat = false;  // repeating timer
        float start = 0;      // game time at which the current period began
        Action callback;      // called without arguments, or null
        DataAction callback2; // called with `data`, or null
        Payload data;         // handed to callback2

        // Resets every field.
        void Clear();
        void onRecycle() override { ObjectPool<TimerItem>::Recycle(this); }
        void poolInitial() override;
        void poolRecycle() override { Clear(); }

    private:
        friend class Timer;
        uint32_t m_Serial = 0;  // bumped each time the entry is taken from the pool
        uint64_t m_FiredIn = 0; // the wheel turn that fired it, 0 for none
    };

    Timer() = default;
    // A copy (Instantiate) starts with an empty schedule.
    Timer(const Timer& other);
    ~Timer() override;

    // Calls `callback` once, `duration` seconds from now.
    void Once(float duration, const Action& callback);
    // Calls `callback(data)` once, `duration` seconds from now.
    void Once(float duration, const DataAction& callback, Payload data);
    // Calls `callback` every `duration` seconds until cleared.
    void Loop(float duration, const Action& callback);
    // Calls `callback(data)` every `duration` seconds until removed.
    void Loop(float duration, const DataAction& callback, Payload data);
    // Cancels every timer scheduled with this argument-less callback.
    void Clear(const Action& callback);
    // Cancels every timer scheduled with this data callback.
    void Remove(const DataAction& callback);
    // Calls `call(delta)` every frame; a callback already there is not added again.
    void AddTick(const Tick& call);
    // Stops the per-frame calls of `call`.
    void RemoveTick(const Tick& call);

    // Called once per frame after the ticks, or null.
    Action UpdateAction;
    // Called once per frame in the late phase, or null.
    Action LateUpdateAction;

    // How many timers are scheduled.
    size_t ScheduledCount() const { return m_TimerItems.size(); }
    // How many ticks are registered.
    size_t TickCount() const { return m_TickLst.size(); }

    void Update() override;
    void LateUpdate() override;

private:
    void Schedule(float duration, bool repeat, const Action& callback, const DataAction& callback2,
                  Payload data);
    void UpdateTick();
    void ExectTimeWheel();
    void InsertTimerItem(TimerItem* item);

    std::vector<Tick> m_TickLst;
    std::deque<TimerItem*> m_TimerItems; // borrowed from the pool, soonest last
    uint64_t m_Turn = 0;                 // wheel turns so far
};

} // namespace Kernel
