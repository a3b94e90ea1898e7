#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class Object;
class GameObject;

// A piece of the engine that runs at fixed points of every frame (input, tweens,
// rendering, audio...). Systems are not owned by the runtime; they remove themselves.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before any component's Start or Update (input is read here).
    virtual void OnFrameBegin() {}
    // After every Update (tweens advance here).
    virtual void OnAfterUpdate() {}
    // After every LateUpdate (rendering happens here).
    virtual void OnAfterLateUpdate() {}
    // After end-of-frame destruction.
    virtual void OnFrameEnd() {}
};

// The one main loop: every Tick runs a whole frame in this order:
//   time advances, pointer input is latched, systems' OnFrameBegin, Start of components that became live,
//   Update of every live component, systems' OnAfterUpdate, LateUpdate of every live
//   component, systems' OnAfterLateUpdate, deferred destruction, systems' OnFrameEnd.
// Tests drive it frame by frame with fixed steps; the application host runs the game's
// steps of 1/60 s and draws only the last step of each screen frame.
class Runtime {
public:
    // Runs one frame of `unscaledDelta` seconds (scaled by Time's time scale). A step that is
    // not drawn runs the same way, except that the renderer draws nothing.
    static void Tick(float unscaledDelta, bool drawn = true);
    // False while a step runs that the screen will not show.
    static bool IsDrawnStep();
    // Runs `frames` frames of `delta` seconds each.
    static void Step(int frames, float delta);

    static void AddSystem(FrameSystem* system, int order = 0);
    static void RemoveSystem(FrameSystem* system);

    // Sends OnApplicationPause(paused) to every active and enabled component of every scene.
    static void SendApplicationPause(bool paused);
    // Sends OnApplicationQuit to every active and enabled component of every scene.
    static void SendApplicationQuit();

    // Destroys every object and scene at once and resets the clock (tests and shutdown).
    static void Reset();

    // How many components get frame calls right now.
    static size_t LiveComponentCount();

private:
    friend class Component;
    friend class GameObject;

    static void OnComponentLive(Component* c);
    static void OnComponentDead(Component* c);
    static void QueueDestroy(Object* target);
    static void FlushDestroyQueue();
    static void CompactLive();
};

} // namespace Engine
