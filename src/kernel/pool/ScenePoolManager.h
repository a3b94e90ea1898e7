#pragma once

#include "engine/core/Component.h"
#include "kernel/pool/ScenePool.h"
#include "kernel/singleton/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kernel {

// The scene pools of the run, keyed by template name. Unknown names allocate nothing and
// take nothing back.
class ScenePoolManager : public Singleton<ScenePoolManager> {
public:
    // Gives its object back to a named pool after a delay of frame time.
    class DelayBackPool : public Engine::ComponentT<DelayBackPool> {
    public:
        // Returns the object to pool `name` once `delay` seconds of frames have passed.
        void Reset(float delay, std::string name);
        void Update() override;

        float delay = 0;      // seconds left; at or below 0 idle
        std::string poolName; // where the object goes back
    };

    // A pool of `prototype` under `name`; a name already registered keeps its first pool.
    void Register(const std::string& name, const ScenePool::ObjectRef& prototype);
    // An object from the named pool; null for an unknown name or when cloning failed. Names
    // are looked up as they are given (a long name makes no string on the way).
    Engine::GameObject* Alloc(std::string_view name);
    // Returns an object to the named pool; an unknown name leaves it as it is.
    void Dealloc(std::string_view name, const ScenePool::ObjectRef& obj);
    // The named pool, or null.
    ScenePool* GetPool(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<ScenePool>, std::less<>> map;
};

} // namespace Kernel
