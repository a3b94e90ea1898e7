#pragma once

#include "kernel/pool/ScenePoolBase.h"
#include "kernel/utils/Callback.h"

#include <string>

namespace Kernel {

// A pool of clones of one template scene object. By default an allocated object is
// activated and a returned one deactivated.
class ScenePool : public ScenePoolBase {
public:
    using ObjectAction = Callback<void(Engine::GameObject*)>;

    // A pool of `prototype`, named after it; throws std::invalid_argument ("prototype")
    // when the template is absent.
    explicit ScenePool(const ObjectRef& prototype);
    // A pool with its own hooks, warmed up to `reserve` free objects. The template is not
    // checked here; cloning an absent one logs an error.
    ScenePool(const ObjectRef& prototype, int reserve, ObjectAction onClone, ObjectAction onAlloc,
              ObjectAction onDelloc);

    Engine::GameObject* Alloc() override;
    void Dealloc(const ObjectRef& obj) override;
    // Makes the pool hold at least `count` objects, all free, each allocated and returned
    // once more: what an object sets up when it is first shown (and the lists that hold shown
    // objects) is done now, so that up to `count` at once later make nothing new. `prepare`,
    // when given, is called on each while it is out (to add what its users add). Not counted
    // as use.
    void Warm(int count, void (*prepare)(Engine::GameObject*) = nullptr);

    // True while the template is present.
    bool CheckPrototype() const { return Prototype.IsValid(); }

    // The default allocation hook: activates the object.
    static void SetActive(Engine::GameObject* obj);
    // The default return hook: deactivates the object.
    static void SetInactive(Engine::GameObject* obj);

    std::string Name;      // the template's object name
    ObjectRef Prototype;   // the template that is cloned
    ObjectAction OnClone;  // called on every new clone, or null
    ObjectAction OnAlloc;  // called on every allocated object, or null
    ObjectAction OnDelloc; // called on every returned object, or null

protected:
    Engine::GameObject* Clone() override;
    void Destroy(Engine::GameObject* obj) override;
};

} // namespace Kernel
