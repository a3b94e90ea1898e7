#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace Engine {

// Calls lists of callbacks for chosen pointer events on its object. It claims only the
// event types it has entries for, so other events keep bubbling to the widgets above.
class EventTrigger : public ComponentT<EventTrigger>, public IPointerEventHandler {
public:
    bool WantsFrameCalls() const override { return false; }

    // One event type and its callbacks.
    struct Entry {
        PointerEventType eventID = PointerEventType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // The entry for `type`, or null.
    Entry* FindEntry(PointerEventType type);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

} // namespace Engine
