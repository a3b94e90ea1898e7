#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace Game {

// How far the safe area lies in from each edge of the screen, in UI units.
struct SafeInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// Where the UI lives: the object that holds every UI group, and the screen's safe area in UI
// units (screen pixels divided by the root's scale). Found once at boot by Init().
class UI {
public:
    // Finds the root from the UI manager's groups and measures the safe area; logs an error
    // when the manager has no groups.
    static void Init();
    // The object holding the UI groups (null before Init).
    static Engine::GameObject* GetRoot() { return root.Get(); }
    static float GetSafeAreaXMin() { return safeArea.x; }
    static float GetSafeAreaYMin() { return safeArea.y; }
    static float GetSafeAreaXMax() { return safeArea.x + safeArea.width; }
    static float GetSafeAreaYMax() { return safeArea.y + safeArea.height; }
    // The safe area in UI units, origin bottom-left.
    static const Engine::Rect& GetSafeArea() { return safeArea; }
    // Space taken by notches and rounded corners at the top of the screen, in UI units.
    static float GetTopInset();
    // The insets of the screen's safe area now (after a turn or a resize too), in the UI units
    // of the root's scale now.
    static SafeInsets GetInsets();

private:
    static inline Engine::Ref<Engine::GameObject> root;
    static inline Engine::Rect safeArea;
    static inline float screenHeight = 0; // in UI units, when Init ran
};

} // namespace Game
