#pragma once

#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Engine {
class EventTrigger;
class GameObject;
} // namespace Engine

namespace Kernel {

// Pointer listeners on UI elements through their event trigger.
struct UiElementExtension {
    using Action = std::function<void(Engine::PointerEventData&)>;

    // Adds `action` to the trigger's entry for `type`, appending the entry when missing.
    static void AddEventTriggerListener(Engine::EventTrigger* trigger, Engine::PointerEventType type,
                                        Action action);
    // The element's event trigger (added when missing) gets `action` on pointer clicks.
    static void AddClickListener(Engine::GameObject* element, Action action);
    // The same for pointer-down.
    static void AddDownListener(Engine::GameObject* element, Action action);
};

} // namespace Kernel
