#pragma once

#include "kernel/events/Event.h"
#include "kernel/pool/ObjectPoolItem.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Kernel {

// The listeners of one event type, in order of first registration.
class EventListener {
public:
    // One registration: a callback and how many calls it has left.
    class EventCBItem : public ObjectPoolItem<EventCBItem> {
    public:
        // An entry from the pool holding `cb` with `count` calls (negative: unlimited).
        static EventCBItem* New(const EventCallback& cb, int32_t count);
        // Gives the entry back to its pool and clears the caller's pointer.
        static void Delete(EventCBItem*& item);

        void poolInitial() override;
        void poolRecycle() override;

        int32_t mCount = 1;   // calls left: negative unlimited, 0 used up
        EventCallback mCB;    // null once the entry is back in its pool
        uint32_t mSerial = 0; // bumped each time the entry is taken from the pool
    };

    EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;
    ~EventListener();

    // Adds `listener`, or sets the calls left of the equal entry already there.
    void Add(const EventCallback& listener, int32_t count);
    // Removes every entry equal to `listener` and every emptied entry.
    void Remove(const EventCallback& listener);
    // True when an entry equal to `listener` exists.
    bool HasListener(const EventCallback& listener) const;
    // Number of registrations.
    int Count();
    // Removes every registration.
    void Clear();
    // Calls the registrations present when the dispatch began, then drops used-up ones.
    void DispatchEvent(Event* e);

private:
    struct Snap {
        EventCBItem* item;
        uint32_t serial; // an entry reused by a newer registration is not the one we saw
    };
    // Takes out every entry for which `drop` holds, returning it to its pool.
    template <class Pred> void Purge(Pred drop);

    std::vector<EventCBItem*> mListenerLst;
    std::deque<std::vector<Snap>> m_Snapshots; // one per nesting depth, reused
    size_t m_Depth = 0;
};

} // namespace Kernel
