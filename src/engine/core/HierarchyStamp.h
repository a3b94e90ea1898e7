#pragma once

#include <cstdint>

namespace Engine {

// Bumped whenever the shape of the scenes changes: a component goes live or stops (objects
// activated, deactivated, enabled, disabled, added, destroyed) or an object moves to another
// parent or sibling place. Systems that keep lists derived from the hierarchy (the UI's draw
// list) rebuild them only when it moved. The UI stamp moves only for changes to objects with a
// rectangle (UI objects), so that the 3D world's objects coming and going leave the UI's lists be.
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
