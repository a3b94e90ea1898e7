#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class Graphic;
class GameObject;
enum class PointerEventType;
struct PointerEventData;
struct UiNodes;

// Finds what the pointer is over and delivers events to it.
class UiRaycaster {
public:
    // Every raycast-target graphic under the screen point, topmost first (reverse draw order).
    // Graphics under a canvas group that doesn't block raycasts, or outside their mask, miss.
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
    // The topmost one, or null.
    static Graphic* Raycast(const Vector2& screenPoint);
    // The same, gathering into `scratch`: a caller that keeps it finds hits without allocating.
    static Graphic* Raycast(const Vector2& screenPoint, UiNodes& scratch);

    // The nearest object from `start` upwards that handles `type`, or null.
    static GameObject* FindHandler(GameObject* start, PointerEventType type);
    // Sends `type` to the handlers of the nearest object from `start` up; returns that object.
    static GameObject* Execute(GameObject* start, PointerEventType type, PointerEventData& data);
};

} // namespace Engine
