/*
 * Takes events from the shared object pool and returns them, and pairs up listeners for the two
 * ways an operation can end.
 */
#include "kernel/events/Event.h"

#include "kernel/events/IEventDispatcher.h"

namespace Kernel {

Event* Event::New(std::string_view type, Payload data) {
    Event* e = ObjectPool<Event>::New();
    e->Init(type, std::move(data));
    return e;
}

void Event::Delete(Event*& e) {
    ObjectPool<Event>::Delete(e);
}

void Event::Init(std::string_view type, Payload data) {
    mType.assign(type);
    mData = std::move(data);
}

// Runs through both pool hooks, so a pooled event neither keeps its payload alive nor shows an old
// target to its next user.
void Event::Reset() {
    mType.clear();
    mData.reset();
    mTarget = nullptr;
}

void Event::AddCompleteAndFail(IEventDispatcher& dispatcher, const EventCallback& handle) {
    dispatcher.AddListenerOnce(COMPLETE, handle);
    dispatcher.AddListenerOnce(FAILED, handle);
}

void Event::RemoveCompleteAndFail(IEventDispatcher& dispatcher, const EventCallback& handle) {
    dispatcher.RemoveListener(COMPLETE, handle);
    dispatcher.RemoveListener(FAILED, handle);
}

} // namespace Kernel
