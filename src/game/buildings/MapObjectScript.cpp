/*
 * Destroys the driven object once; clearing go makes later calls do nothing.
 */
#include "game/buildings/MapObjectScript.h"

#include "engine/core/GameObject.h"

namespace Quarn {

void MapObjectScript::Destroy() {
    if (Engine::GameObject* obj = go.Get()) {
        Engine::GameObject::Destroy(obj);
    }
    go = nullptr;
}

} // namespace Quarn
