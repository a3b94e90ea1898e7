#pragma once

#include "engine/core/Component.h"
#include "kernel/events/EventDispatcher.h"

namespace Kernel {

// A scene component that is an event dispatcher: it owns an EventDispatcher whose events
// name the component as their target. A copy (Instantiate) starts with no listeners.
class ComponentEventDispatcher : public Engine::ComponentT<ComponentEventDispatcher>,
                                 public IEventDispatcher {
public:
    ComponentEventDispatcher() : mEventDispatcher(this) {}
    ComponentEventDispatcher(const ComponentEventDispatcher& other)
        : Engine::ComponentT<ComponentEventDispatcher>(other), IEventDispatcher(other),
          mEventDispatcher(this) {}

    void AddListener(std::string_view type, const EventCallback& listener) override {
        mEventDispatcher.AddListener(type, listener);
    }
    void AddListenerOnce(std::string_view type, const EventCallback& listener) override {
        mEventDispatcher.AddListenerOnce(type, listener);
    }
    bool HasListener(std::string_view type) override { return mEventDispatcher.HasListener(type); }
    void RemoveListener(std::string_view type, const EventCallback& listener) override {
        mEventDispatcher.RemoveListener(type, listener);
    }
    bool DispatchEvent(Event* e) override { return mEventDispatcher.DispatchEvent(e); }
    bool DispatchEvent(std::string_view type, Payload data = {}) override {
        return mEventDispatcher.DispatchEvent(type, std::move(data));
    }
    void ClearListeners() override { mEventDispatcher.ClearListeners(); }

    // The owned dispatcher.
    EventDispatcher& GetEventDispatcher() { return mEventDispatcher; }

private:
    EventDispatcher mEventDispatcher;
};

} // namespace Kernel
