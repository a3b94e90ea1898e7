#include "kernel/pool/ScenePoolManager.h"

#include "engine/core/Time.h"

namespace Kernel {

void ScenePoolManager::Register(const std::string& name, const ScenePool::ObjectRef& prototype) {
    if (map.contains(name)) {
        return;
    }
    // An absent prototype makes the ScenePool constructor throw before anything is inserted, so
    // the name stays unregistered.
    map.emplace(name, std::make_unique<ScenePool>(prototype));
}

Engine::GameObject* ScenePoolManager::Alloc(std::string_view name) {
    ScenePool* pool = GetPool(name);
    return pool ? pool->Alloc() : nullptr;
}

void ScenePoolManager::Dealloc(std::string_view name, const ScenePool::ObjectRef& obj) {
    if (ScenePool* pool = GetPool(name)) {
        pool->Dealloc(obj);
    }
}

ScenePool* ScenePoolManager::GetPool(std::string_view name) const {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

void ScenePoolManager::DelayBackPool::Reset(float delayTime, std::string name) {
    delay = delayTime;
    poolName = std::move(name);
}

void ScenePoolManager::DelayBackPool::Update() {
    if (delay <= 0) {
        return;
    }
    delay -= Engine::Time::GetDeltaTime();
    // Reached once per Reset, since a delay at or below 0 stops at the check above. A delay of 0.5
    // with frames of 0.2 returns the object on the third update.
    if (delay <= 0) {
        ScenePoolManager::Instance()->Dealloc(poolName, GetGameObject());
    }
}

} // namespace Kernel
