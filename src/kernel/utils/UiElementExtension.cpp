/*
 * Subscribes callbacks to pointer events on UI objects. The click and down helpers fetch or create
 * the object's event trigger and hand it on with a fixed event type; the shared method files the
 * callback under that type's entry.
 */
#include "kernel/utils/UiElementExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace Kernel {

void UiElementExtension::AddEventTriggerListener(Engine::EventTrigger* trigger, Engine::PointerEventType type,
                                                 Action action) {
    if (!trigger) {
        return;
    }
    Engine::EventTrigger::Entry* entry = trigger->FindEntry(type);
    if (!entry) {
        trigger->triggers.push_back({type, {}});
        // The entry is read back from the list because the listener must go on the stored one.
        entry = &trigger->triggers.back();
    }
    entry->callback.AddListener(std::move(action));
}

void UiElementExtension::AddClickListener(Engine::GameObject* element, Action action) {
    if (element) {
        AddEventTriggerListener(element->GetOrAddComponent<Engine::EventTrigger>(),
                                Engine::PointerEventType::PointerClick, std::move(action));
    }
}

void UiElementExtension::AddDownListener(Engine::GameObject* element, Action action) {
    if (element) {
        AddEventTriggerListener(element->GetOrAddComponent<Engine::EventTrigger>(),
                                Engine::PointerEventType::PointerDown, std::move(action));
    }
}

} // namespace Kernel
