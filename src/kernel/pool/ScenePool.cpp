#include "kernel/pool/ScenePool.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Kernel {

ScenePool::ScenePool(const ObjectRef& prototype)
    : Prototype(prototype), OnAlloc(&ScenePool::SetActive), OnDelloc(&ScenePool::SetInactive) {
    if (!prototype.IsValid()) {
        throw std::invalid_argument("prototype");
    }
    Name = prototype->GetName();
}

ScenePool::ScenePool(const ObjectRef& prototype, int reserve, ObjectAction onClone, ObjectAction onAlloc,
                     ObjectAction onDelloc)
    : Prototype(prototype), OnClone(std::move(onClone)), OnAlloc(std::move(onAlloc)),
      OnDelloc(std::move(onDelloc)) {
    // With an absent template the name stays empty, and a positive reserve logs one error, since
    // Preserve stops at the first failed clone.
    if (Engine::GameObject* object = prototype.Get()) {
        Name = object->GetName();
    }
    // Must come last: it calls Clone and Dealloc, which need the template and hooks already set.
    // Warmed-up objects go through OnClone and OnDelloc but not OnAlloc.
    Preserve(reserve);
}

Engine::GameObject* ScenePool::Alloc() {
    Engine::GameObject* obj = ScenePoolBase::Alloc();
    if (obj && OnAlloc) {
        OnAlloc(obj);
    }
    return obj;
}

void ScenePool::Dealloc(const ObjectRef& obj) {
    if (Engine::GameObject* object = obj.Get()) {
        if (OnDelloc) {
            OnDelloc(object);
        }
        // A free object waits at the scene root: left under what it was attached to (a
        // worker's dig dust under the worker), it would die with that at the next world change.
        object->GetTransform()->SetParent(nullptr, false);
    }
    ScenePoolBase::Dealloc(obj);
}

void ScenePool::Warm(int count, void (*prepare)(Engine::GameObject*)) {
    Preserve(count);
    const int keptMax = maxUseCount;
    std::vector<ObjectRef> taken;
    taken.reserve(static_cast<size_t>(std::max(count, 0)));
    busy.reserve(busy.size() + taken.capacity());
    free.reserve(free.size() + taken.capacity());
    while (static_cast<int>(taken.size()) < count) {
        Engine::GameObject* obj = Alloc();
        if (!obj) {
            break;
        }
        if (prepare) {
            prepare(obj);
        }
        taken.emplace_back(obj);
    }
    for (const ObjectRef& obj : taken) {
        Dealloc(obj);
    }
    maxUseCount = keptMax;
}

Engine::GameObject* ScenePool::Clone() {
    Engine::GameObject* prototype = Prototype.Get();
    if (!prototype) {
        Engine::Log::Error("Clone failed :" + Name);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::GameObject::Instantiate(prototype);
    if (copy && OnClone) {
        OnClone(copy);
    }
    return copy;
}

void ScenePool::Destroy(Engine::GameObject* obj) {
    Engine::GameObject::Destroy(obj);
}

void ScenePool::SetActive(Engine::GameObject* obj) {
    obj->SetActive(true);
}

void ScenePool::SetInactive(Engine::GameObject* obj) {
    obj->SetActive(false);
}

} // namespace Kernel
