#pragma once

#include "kernel/events/EventListener.h"
#include "kernel/events/IEventDispatcher.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Kernel {

// The plain dispatcher. Listeners see `target` (or, when it is null, this dispatcher) as the
// event's target. Re-entrant: listeners may dispatch, add, remove and clear while called.
class EventDispatcher : public IEventDispatcher {
public:
    // A dispatcher that is its own target.
    EventDispatcher() = default;
    // A dispatcher whose events name `target` (not owned) as their target.
    explicit EventDispatcher(IEventDispatcher* target) : mTarget(target) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    void AddListener(std::string_view type, const EventCallback& listener) override;
    void AddListenerOnce(std::string_view type, const EventCallback& listener) override;
    bool DispatchEvent(Event* e) override;
    bool DispatchEvent(std::string_view type, Payload data = {}) override;
    bool HasListener(std::string_view type) override;
    void RemoveListener(std::string_view type, const EventCallback& listener) override;
    void ClearListeners() override;
    // The listener list of `type`, created empty when the type is new.
    virtual EventListener* GetListener(std::string_view type);

    // How many event types have a list (empty ones included).
    size_t TypeCount() const { return mEventListener.size(); }

private:
    // Keys looked up by string_view without building a string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    IEventDispatcher* mTarget = nullptr;
    std::unordered_map<std::string, EventListener, TextHash, std::equal_to<>> mEventListener;
    int m_DispatchDepth = 0; // lists stay in the map while one of them is dispatching
};

} // namespace Kernel
