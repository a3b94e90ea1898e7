#pragma once

#include "kernel/events/ComponentEventDispatcher.h"

namespace Kernel {
class Timer;
}

// The engine host lives in a namespace of its own: a class named Engine anywhere else would
// hide the engine layer's namespace from the code around it.
namespace Game::Host {

// The engine host "KernelEngine": created on first use, kept across scene changes, and the
// owner of the game's one Timer.
class Engine : public ::Engine::ComponentT<Engine, Kernel::ComponentEventDispatcher> {
public:
    // The name of the host's scene object.
    static constexpr const char* OBJECT_NAME = "KernelEngine";

    // The host, made (again, if it was destroyed) on first use.
    static Engine* Instance();
    // The host's Timer, added to its object the first time it is asked for.
    static Kernel::Timer* Timer();

    Engine() = default;
    Engine(const Engine& other) = default;
    bool WantsFrameCalls() const override { return false; }

private:
    static inline ::Engine::Ref<Engine> s_Instance;
    ::Engine::Ref<Kernel::Timer> m_Timer;
};

} // namespace Game::Host
