#pragma once

#include "kernel/events/Event.h"

#include <string_view>

namespace Kernel {

// Text-keyed publish and subscribe. Listeners are called in order of first registration;
// registering a callback that is already there changes only how many calls it has left.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;

    // Registers `listener` for `type` with unlimited calls.
    virtual void AddListener(std::string_view type, const EventCallback& listener) = 0;
    // Registers `listener` for `type` for one call.
    virtual void AddListenerOnce(std::string_view type, const EventCallback& listener) = 0;
    // True when at least one listener is registered for `type`.
    virtual bool HasListener(std::string_view type) = 0;
    // Unregisters `listener` from `type`; a null listener does nothing.
    virtual void RemoveListener(std::string_view type, const EventCallback& listener) = 0;
    // Delivers an existing event; false only for a null event.
    virtual bool DispatchEvent(Event* e) = 0;
    // Delivers a pooled event built from `type` and `data`, then returns it to the pool.
    virtual bool DispatchEvent(std::string_view type, Payload data = {}) = 0;
    // Drops every registration of every type.
    virtual void ClearListeners() = 0;
};

} // namespace Kernel
