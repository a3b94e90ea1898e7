#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectRemap.h"

#include <memory>

namespace Engine {

class GameObject;
class Transform;

// A piece of behaviour or data attached to a GameObject, which owns it.
//
// Lifecycle, all on the main thread:
//   Awake       once, the first time the object is active in the hierarchy (other components
//               already attached to the object exist, but may not be awake yet)
//   OnEnable    each time it becomes active and enabled
//   Start       once, at the start of the first frame after it became active and enabled,
//               before its first Update
//   Update      every frame while active and enabled
//   LateUpdate  every frame after every Update (and after the tween step)
//   OnDisable   each time it stops being active and enabled (also just before destruction)
//   OnDestroy   once, when it is destroyed at the end of the frame (only if it was awake)
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;

    // The enabled flag of this component alone.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // True when enabled and its object is active in the hierarchy: it gets frame calls.
    bool IsActiveAndEnabled() const;

    // Components of the same object, as GameObject does it.
    template <class T> T* GetComponent() const;

    // A copy for Instantiate: same settings, not attached to anything yet.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a whole tree was copied: point references to members of the tree at the copies.
    virtual void RemapReferences(const ObjectRemap&) {}

    // Called by the frame loop. Overrides do the work.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application is going to (true) or coming back from (false) the background.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // False for components that never want Update/LateUpdate calls (transforms, plain data):
    // they stay out of the frame loop's lists.
    virtual bool WantsFrameCalls() const { return true; }
    // The exact type of a component made through ComponentT (null otherwise): looking up a
    // final type compares it instead of a dynamic_cast.
    virtual const void* TypeTag() const { return nullptr; }
    // True for what the UI draws (Graphic and its kinds), so the UI walk needs no dynamic_cast.
    virtual bool IsGraphic() const { return false; }
    // True when going live or dead changes which objects the UI walks (canvases). Graphics,
    // groups and masks are walked live or not and read their state each frame, so showing or
    // hiding a UI object leaves the UI's lists be.
    virtual bool ShapesUiWalk() const { return false; }

protected:
    // Tells the systems that keep lists of the hierarchy that it changed here.
    void BumpStamps() const;

private:
    friend class GameObject;
    friend class Runtime;

    void Attach(GameObject* owner) { m_GameObject = owner; }
    // BumpStamps for going live or dead.
    void BumpLiveStamps() const;
    // Called by GameObject when active-and-enabled may have changed.
    void RefreshLiveState();
    void CallAwakeOnce();
    void CallDestroy();

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false; // active and enabled, OnEnable sent
    bool m_Started = false;
    bool m_Destroyed = false;
    int m_LoopSlot = -1; // place in the runtime's frame list, -1 when not in it
};

// Gives a component type its Clone through its copy constructor:
//   class Spinner : public Engine::ComponentT<Spinner> { ... };
template <class Derived, class Base = Component> class ComponentT : public Base {
public:
    using Base::Base;
    using TaggedType = Derived;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    static const void* StaticTypeTag() {
        static const char tag = 0;
        return &tag;
    }
    const void* TypeTag() const override { return StaticTypeTag(); }
};

} // namespace Engine

#include "engine/core/GameObject.h"

template <class T> T* Engine::Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
