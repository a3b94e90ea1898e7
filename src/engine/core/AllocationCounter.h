#pragma once

#include <cstdint>

namespace Engine {

// Counts heap allocations made through operator new (the engine replaces the global one), so
// that a frame can report how many it made: a steady frame should make none.
class AllocationCounter {
public:
    // Allocations since the program started.
    static uint64_t GetTotal();
    // Allocations made on the calling thread since it started.
    static uint64_t GetThisThread();
    // Allocations the game's thread made in the last whole frame the runtime ran.
    static uint64_t GetLastFrame();
    // Allocations made on the calling thread while an Aside of it lived (counted in the totals
    // too).
    static uint64_t GetThisThreadAside();

    // While one lives, the thread's allocations are also counted as set aside: what a cost
    // tracked on its own (meshes joined anew as the view changes) takes can be told apart from
    // the rest of a frame. Nests.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
    };

private:
    friend class Runtime;
    static void BeginFrame();
    static void EndFrame();
};

} // namespace Engine
