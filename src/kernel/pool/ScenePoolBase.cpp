#include "kernel/pool/ScenePoolBase.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Kernel {

Engine::GameObject* ScenePoolBase::Alloc() {
    Engine::GameObject* obj = nullptr;
    while (!obj && !free.empty()) {
        obj = free.back().Get();
        free.pop_back();
        if (!obj) {
            Engine::Log::Warning("Found destroyed object in pool");
        }
    }
    if (!obj) {
        obj = Clone();
        // Room for every object on either list: handing one back never allocates.
        free.reserve(static_cast<size_t>(Count()) + 1);
        busy.reserve(static_cast<size_t>(Count()) + 1);
    }
    if (obj) {
        ++used;
        maxUseCount = std::max(maxUseCount, used);
        busy.emplace_back(obj);
    }
    return obj;
}

void ScenePoolBase::Dealloc(const ObjectRef& obj) {
    if (!obj.IsValid()) {
        return;
    }
    // Returned twice: on the stack twice it would be handed to two users.
    if (std::find(free.begin(), free.end(), obj) != free.end()) {
        return;
    }
    free.push_back(obj);
    // An object missing from `busy`, such as one handed out before Release, still joins the free
    // stack but must not lower `used`.
    auto it = std::find(busy.begin(), busy.end(), obj);
    if (it != busy.end()) {
        busy.erase(it);
        --used;
    }
}

void ScenePoolBase::DeallocAll() {
    while (!busy.empty()) {
        // A copy, because Dealloc erases the element from `busy` while still using the handle.
        const ObjectRef first = busy.front();
        // Dealloc ignores absent objects, so without this branch a destroyed one would stay at the
        // front and the loop would never end.
        if (!first.IsValid()) {
            busy.erase(busy.begin());
            --used;
            continue;
        }
        Dealloc(first);
    }
}

void ScenePoolBase::Release() {
    for (const ObjectRef& ref : free) {
        if (Engine::GameObject* obj = ref.Get()) {
            Destroy(obj);
        }
    }
    free.clear();
    busy.clear();
    used = 0;
}

void ScenePoolBase::Preserve(int count) {
    const int missing = count - Count();
    if (missing <= 0) {
        return;
    }
    const int keptMax = maxUseCount;
    free.reserve(static_cast<size_t>(count));
    busy.reserve(static_cast<size_t>(count));
    std::vector<Engine::GameObject*> made;
    for (int i = 0; i < missing; ++i) {
        // Fresh clones only: taking free ones back out would not add to the pool.
        Engine::GameObject* obj = Clone();
        if (!obj) {
            break;
        }
        ++used;
        busy.emplace_back(obj);
        made.push_back(obj);
    }
    for (Engine::GameObject* obj : made) {
        Dealloc(obj);
    }
    maxUseCount = keptMax;
}

} // namespace Kernel
