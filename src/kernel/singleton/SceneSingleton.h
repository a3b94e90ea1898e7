#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "kernel/utils/TypeUtils.h"

namespace Kernel {

// A scene component of which the game keeps one: `class Foo : public SceneSingleton<Foo>`.
// Foo::Instance() finds an active Foo in the loaded scenes, or creates an object named
// "Foo" holding one. The component's object survives scene changes; a second Foo that
// wakes while one is recorded destroys its own object. Overrides of Awake call this one.
template <class T> class SceneSingleton : public Engine::ComponentT<T> {
public:
    // The one component, found or created on first use (again after it was destroyed).
    static T* Instance() {
        if (T* instance = s_Instance.Get()) {
            return instance;
        }
        if (T* found = Engine::SceneManager::FindObjectOfType<T>()) {
            s_Instance = found;
            return found;
        }
        Engine::GameObject* object = Engine::GameObject::Create(TypeUtils::GetTypeName<T>());
        T* created = object->AddComponent<T>();
        if (!s_Instance.IsValid()) {
            s_Instance = created; // added under an inactive parent: not awake yet
        }
        return s_Instance.Get();
    }

    void Awake() override {
        Engine::GameObject::DontDestroyOnLoad(this->GetGameObject());
        T* self = static_cast<T*>(this);
        if (T* recorded = s_Instance.Get(); recorded && recorded != self) {
            Engine::GameObject::Destroy(this->GetGameObject());
            return;
        }
        s_Instance = self;
    }

private:
    static inline Engine::Ref<T> s_Instance; // weak: reads absent once destroyed
};

} // namespace Kernel
