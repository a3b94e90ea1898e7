#pragma once

#include "engine/core/Ref.h"
#include "game/GameContextUser.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Quarn {

// Base of the per-object scripts of a world (buildings, holes, decorations, treasures): the
// scene object it drives and the pool that object came from. The controller owns the scripts;
// the scene owns the objects; the controller hands each the context when it makes it.
class MapObjectScript : public GameContextUser {
public:
    virtual ~MapObjectScript() = default;
    // Destroys the scene object and forgets it (the world is being unloaded).
    virtual void Destroy();
    // The scene object, or null once destroyed.
    Engine::GameObject* GetGameObject() const { return go.Get(); }

    std::string PoolName; // scene pool the object was cloned from; empty for unpooled kinds

protected:
    Engine::Ref<Engine::GameObject> go; // the driven scene object
};

} // namespace Quarn
