/*
 * Keeps one listener list per event type and routes each call to the list that GetListener finds
 * or creates. Both dispatch forms meet in DispatchEvent(Event*), which sets the event's target,
 * counts the nesting depth and runs the list. ClearListeners reads that depth to decide whether
 * the lists themselves may go.
 */
#include "kernel/events/EventDispatcher.h"

namespace Kernel {

EventDispatcher::~EventDispatcher() {
    ClearListeners();
}

EventListener* EventDispatcher::GetListener(std::string_view type) {
    auto it = mEventListener.find(type);
    if (it == mEventListener.end()) {
        // Even a query or a removal for an unknown type leaves an empty list behind, which
        // TypeCount then includes. The returned pointer survives later insertions, because
        // unordered_map never moves its elements.
        it = mEventListener.try_emplace(std::string(type)).first;
    }
    return &it->second;
}

void EventDispatcher::AddListener(std::string_view type, const EventCallback& listener) {
    GetListener(type)->Add(listener, -1);
}

void EventDispatcher::AddListenerOnce(std::string_view type, const EventCallback& listener) {
    GetListener(type)->Add(listener, 1);
}

void EventDispatcher::RemoveListener(std::string_view type, const EventCallback& listener) {
    if (!listener) {
        return;
    }
    GetListener(type)->Remove(listener);
}

bool EventDispatcher::HasListener(std::string_view type) {
    EventListener* listener = GetListener(type);
    return listener && listener->Count() > 0;
}

bool EventDispatcher::DispatchEvent(Event* e) {
    if (!e) {
        return false;
    }
    EventListener* listener = GetListener(e->Type());
    if (!listener) {
        return false;
    }
    // The same event may already be in delivery by another dispatcher, so its earlier target is
    // put back afterwards.
    IEventDispatcher* previous = e->mTarget;
    e->mTarget = mTarget ? mTarget : this;
    ++m_DispatchDepth;
    // A destructor does the restoring so that a throwing listener can't leave the depth above 0,
    // which would stop ClearListeners from ever dropping the lists.
    struct Restore {
        Event* e;
        IEventDispatcher* previous;
        int& depth;
        ~Restore() {
            e->mTarget = previous;
            --depth;
        }
    } restore{e, previous, m_DispatchDepth};
    listener->DispatchEvent(e);
    return true;
}

bool EventDispatcher::DispatchEvent(std::string_view type, Payload data) {
    // Back to the pool even when a listener throws.
    struct Pooled {
        Event* e;
        ~Pooled() { Event::Delete(e); }
    } pooled{Event::New(type, std::move(data))};
    return DispatchEvent(pooled.e);
}

void EventDispatcher::ClearListeners() {
    for (auto& [type, listener] : mEventListener) {
        listener.Clear();
    }
    // A list that is dispatching right now must outlive its dispatch: keep the emptied
    // lists until no dispatch of ours is running.
    if (m_DispatchDepth == 0) {
        mEventListener.clear();
    }
}

} // namespace Kernel
