#include "engine/ui/EventTrigger.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace Engine {

EventTrigger::Entry* EventTrigger::FindEntry(PointerEventType type) {
    auto it =
        std::find_if(triggers.begin(), triggers.end(), [type](const Entry& e) { return e.eventID == type; });
    // Points into the vector, so adding or removing entries can leave it dangling.
    return it == triggers.end() ? nullptr : &*it;
}

bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [type](const Entry& e) { return e.eventID == type; });
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // By place, up to the entries there are now: a callback may add entries, called from the
    // next event on (each list holds its callbacks while it calls them).
    const Ref<EventTrigger> self(this); // a callback may destroy it at once
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && self.IsValid() && i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) {
            triggers[i].callback.Invoke(data);
        }
    }
}

} // namespace Engine
