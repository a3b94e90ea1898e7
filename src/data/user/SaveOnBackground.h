#pragma once

#include "engine/core/Component.h"

namespace Game {

// Writes the user data and the cached world data when the game goes to the background or
// quits: phones kill background apps without warning. Put it on an object that lives for the run
// (it takes frame calls, doing nothing in them, because the runtime tells only those components).
class SaveOnBackground : public Engine::ComponentT<SaveOnBackground> {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Game
