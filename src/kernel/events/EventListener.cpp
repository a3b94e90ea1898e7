#include "kernel/events/EventListener.h"

#include <algorithm>

namespace Kernel {

using EventCBItem = EventListener::EventCBItem;

EventCBItem* EventCBItem::New(const EventCallback& cb, int32_t count) {
    EventCBItem* item = ObjectPool<EventCBItem>::New();
    item->mCB = cb;
    item->mCount = count;
    return item;
}

void EventCBItem::Delete(EventCBItem*& item) {
    ObjectPool<EventCBItem>::Delete(item);
}

void EventCBItem::poolInitial() {
    mCB = nullptr;
    mCount = 1;
    ++mSerial;
}

void EventCBItem::poolRecycle() {
    mCB = nullptr;
    mCount = 1;
}

EventListener::~EventListener() {
    Clear();
}

void EventListener::Add(const EventCallback& listener, int32_t count) {
    for (EventCBItem* item : mListenerLst) {
        if (item->mCB == listener) {
            item->mCount = count;
            return;
        }
    }
    mListenerLst.push_back(EventCBItem::New(listener, count));
    // The outermost dispatch's snapshot gets room for every listener when one is added outside
    // a dispatch, not in the dispatch that first meets them.
    if (m_Depth == 0) {
        if (m_Snapshots.empty()) {
            m_Snapshots.emplace_back();
        }
        m_Snapshots.front().reserve(mListenerLst.capacity());
    }
}

template <class Pred> void EventListener::Purge(Pred drop) {
    auto keep = std::remove_if(mListenerLst.begin(), mListenerLst.end(), [&](EventCBItem* item) {
        if (!drop(item)) {
            return false;
        }
        EventCBItem::Delete(item);
        return true;
    });
    mListenerLst.erase(keep, mListenerLst.end());
}

void EventListener::Remove(const EventCallback& listener) {
    Purge([&](const EventCBItem* item) { return !item->mCB || item->mCB == listener; });
}

bool EventListener::HasListener(const EventCallback& listener) const {
    return std::any_of(mListenerLst.begin(), mListenerLst.end(),
                       [&](const EventCBItem* item) { return item->mCB == listener; });
}

int EventListener::Count() {
    Purge([](const EventCBItem* item) { return !item->mCB; });
    return static_cast<int>(mListenerLst.size());
}

void EventListener::Clear() {
    std::vector<EventCBItem*> items;
    items.swap(mListenerLst);
    for (EventCBItem* item : items) {
        EventCBItem::Delete(item);
    }
}

void EventListener::DispatchEvent(Event* e) {
    // Pass 1: drop emptied entries and take a snapshot, so that listeners added while we
    // call are left for the next dispatch.
    Purge([](const EventCBItem* item) { return !item->mCB; });
    if (m_Snapshots.size() <= m_Depth) {
        m_Snapshots.emplace_back();
    }
    std::vector<Snap>& snapshot = m_Snapshots[m_Depth];
    snapshot.clear();
    for (EventCBItem* item : mListenerLst) {
        snapshot.push_back(Snap{item, item->mSerial});
    }

    // Pass 2: call. An entry removed by an earlier listener is back in the pool (null
    // callback), or already reused by a newer registration (other serial): skip it.
    ++m_Depth;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{m_Depth};
    for (const Snap& snap : snapshot) {
        EventCBItem* item = snap.item;
        if (item->mSerial != snap.serial || !item->mCB) {
            continue;
        }
        item->mCB(e);
        if (item->mSerial == snap.serial && item->mCount > 0) {
            --item->mCount;
        }
    }

    // Pass 3: once-listeners that have had their call go.
    Purge([](const EventCBItem* item) { return item->mCount == 0; });
}

} // namespace Kernel
