#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Kernel {

// Reuse of scene objects: allocated ones are listed in `busy`, returned ones wait on
// `free`. The scene owns the objects; the pool only keeps handles, so an object destroyed
// behind the pool's back reads as absent and is skipped.
class ScenePoolBase {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    ScenePoolBase() = default;
    ScenePoolBase(const ScenePoolBase&) = delete;
    ScenePoolBase& operator=(const ScenePoolBase&) = delete;
    virtual ~ScenePoolBase() = default;

    // A free object (destroyed ones are dropped with a warning), or a new clone; null when
    // cloning failed.
    virtual Engine::GameObject* Alloc();
    // Takes an object back; absent objects and objects already free are ignored.
    virtual void Dealloc(const ObjectRef& obj);
    // Takes back every allocated object; destroyed ones are dropped from the busy list.
    virtual void DeallocAll();
    // Destroys every free object and forgets the allocated ones (which are not destroyed).
    virtual void Release();

    // Allocated objects, in order of allocation.
    const std::vector<ObjectRef>& Busy() const { return busy; }
    // The most objects allocated at one time (warm-up does not count).
    int MaxUseCount() const { return maxUseCount; }
    // Free plus allocated objects.
    int Count() const { return static_cast<int>(free.size()) + used; }
    // Objects allocated right now.
    int Used() const { return used; }
    // Objects waiting on the free stack (destroyed ones included until they are met).
    int FreeCount() const { return static_cast<int>(free.size()); }

protected:
    // A new object made from the template, or null.
    virtual Engine::GameObject* Clone() = 0;
    // Destroys a pooled object.
    virtual void Destroy(Engine::GameObject* obj) = 0;
    // Warm-up: makes the pool hold at least `count` objects, all free. Derived
    // constructors call it (virtual calls don't reach them from the base constructor).
    void Preserve(int count);

    std::vector<ObjectRef> free; // the top is the back
    std::vector<ObjectRef> busy;
    int used = 0;
    int maxUseCount = 0;
};

} // namespace Kernel
