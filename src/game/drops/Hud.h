#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kernel {
class ScenePoolManager;
}

namespace Quarn {

class HudText;

// Owner of the floating gain texts: they are taken from the scene pool "HudText" and live
// under one root transform.
class Hud {
public:
    // Name of the texts' scene pool.
    static constexpr const char* POOL_NAME = "HudText";

    // Name of the UI group the texts live in.
    static constexpr const char* GROUP_NAME = "Hud";

    // Finds the root the texts live under: the helper of the UI group "Hud", else a scene
    // root named "Hud", else a root object made for them (kept across scene changes).
    static void Init();
    // A text from `pools` under the root (a bare one when the pool is missing), hidden.
    static HudText* Spawn(Kernel::ScenePoolManager& pools);
    // Gives a character's text back when the character goes away (a worker at a world change),
    // so the next character reuses it instead of leaving one more hidden text for good. The
    // character may go away after the context it was handed (the digger at shutdown), so the
    // pools are looked up here, and a text goes when they are gone.
    static void Return(HudText* text);
    // The root, or null before Init.
    static Engine::Transform* GetRoot();

private:
    static inline Engine::Ref<Engine::Transform> root;
};

} // namespace Quarn
