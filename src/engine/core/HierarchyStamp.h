#pragma once

#include <cstdint>

namespace Engine {

// Bumped whenever the shape of the scenes changes: a component goes live or stops (objects
// activated, deactivated, enabled, disabled, added, destroyed) or an object moves to another
// parent or sibling place. Systems that keep lists derived from the hierarchy rebuild them only
// when it moved. The UI stamp moves only for what changes the UI's walk: objects with a
// rectangle made, given a component or moved to another parent or sibling place, and canvases
// going live or dead; showing and hiding UI objects leaves it be (the UI reads that itself).
class HierarchyStamp {
public:
    static uint64_t Get() { return Value(); }
    static void Bump() { ++Value(); }
    static uint64_t GetUi() { return UiValue(); }
    static void BumpUi() { ++UiValue(); }

private:
    static uint64_t& Value() {
        static uint64_t stamp = 1;
        return stamp;
    }
    static uint64_t& UiValue() {
        static uint64_t stamp = 1;
        return stamp;
    }
};

} // namespace Engine
