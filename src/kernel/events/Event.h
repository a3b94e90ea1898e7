#pragma once

#include "kernel/pool/ObjectPoolItem.h"
#include "kernel/utils/Callback.h"
#include "kernel/utils/Payload.h"

#include <string>
#include <string_view>

namespace Kernel {

class IEventDispatcher;
class Event;

// What listeners are: callbacks taking the event being delivered.
using EventCallback = Callback<void(Event*)>;

// A pooled notification: a type text, an optional payload and the dispatcher delivering it.
// An event handed to listeners by DispatchEvent(type, data) goes back to its pool when the
// dispatch ends; copy what you need, or AddRef() it and Delete() it later.
class Event : public ObjectPoolItem<Event> {
public:
    static constexpr std::string_view COMPLETE = "event_complete";
    static constexpr std::string_view FAILED = "event_failed";
    static constexpr std::string_view CHANGE = "event_change";
    static constexpr std::string_view DISPOSE = "event_dispose";
    static constexpr std::string_view PROGRESS = "event_progress";
    static constexpr std::string_view PROGRESS_NAME = "progress_name";
    static constexpr std::string_view CANCEL = "event_cancel";
    static constexpr std::string_view UNLOAD_COMPLETE = "unload_complete";
    static constexpr std::string_view TIMER_UPDATE = "timer_update";

    // An event from the pool with type and payload set and no target.
    static Event* New(std::string_view type, Payload data = {});
    // Gives the event back to its pool and clears the caller's pointer.
    static void Delete(Event*& e);

    // Sets type and payload.
    void Init(std::string_view type, Payload data);
    // Sets the dispatcher seen as the event's target.
    void SetTarget(IEventDispatcher* target) { mTarget = target; }

    // The event type.
    const std::string& Type() const { return mType; }
    // The payload; empty for null.
    const Payload& Data() const { return mData; }
    // The payload to change in place, for a sender that keeps one event and sends it again
    // every frame (boxing a fresh payload each time would allocate).
    Payload& Data() { return mData; }
    // The dispatcher (or its owner) delivering the event; valid only during the dispatch.
    IEventDispatcher* Target() const { return mTarget; }

    // Listens once to both "event_complete" and "event_failed" of `dispatcher`.
    static void AddCompleteAndFail(IEventDispatcher& dispatcher, const EventCallback& handle);
    // Removes `handle` from both of them.
    static void RemoveCompleteAndFail(IEventDispatcher& dispatcher, const EventCallback& handle);

    void poolInitial() override { Reset(); }
    void poolRecycle() override { Reset(); }

private:
    friend class EventDispatcher;
    void Reset();

    std::string mType;
    Payload mData;
    IEventDispatcher* mTarget = nullptr;
};

} // namespace Kernel
