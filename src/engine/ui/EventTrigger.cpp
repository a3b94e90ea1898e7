/*
 * Matches a pointer event against the entries' types and calls the callbacks of those that fit, in
 * list order.
 */
#include "engine/ui/EventTrigger.h"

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
    // Copy: a callback may add entries.
    std::vector<UiEvent<PointerEventData&>> matching;
    // An entry added by a callback could reallocate the vector under this loop; it takes part from
    // the next event.
    for (const Entry& e : triggers) {
        if (e.eventID == type) {
            matching.push_back(e.callback);
        }
    }
    for (const auto& callback : matching) {
        callback.Invoke(data);
    }
}

} // namespace Engine
