#pragma once

#include "engine/core/ComponentTag.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Transform;
class Scene;

// A named thing in a scene: an active flag, a layer, one transform (always its first
// component) and any number of other components, which it owns.
// Objects are made only through Create/Instantiate and destroyed through Destroy, which
// takes effect at the end of the frame; keep Ref<GameObject> to things you don't own.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object with a plain Transform, at the root of the active scene or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of type TTransform (for example a UI rect transform).
    template <class TTransform> static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), std::make_unique<TTransform>(), parent);
    }
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                           Transform* parent);
    // A deep copy of `original` and its whole subtree with all components, placed under `parent`
    // (or at the root of the active scene) with the original's local position, rotation and scale.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // Destroys an object (with its subtree) or a single component at the end of this frame.
    static void Destroy(Object* target);
    // Destroys right away. Only for code that holds no other reference into the tree (tools, teardown).
    static void DestroyImmediate(GameObject* object);
    // Keeps the object (a root) alive across scene loads and unloads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform* GetTransform() const { return m_Transform; }
    Scene* GetScene() const;

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    // Sets the layer of this object and its whole subtree.
    void SetLayerRecursively(int layer);

    // Attaches a new component of type T, constructed from `args`.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponentInstance(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    // First component of type T (or derived), null when none.
    template <class T> T* GetComponent() const {
        if constexpr (ExactlyTagged<T>) {
            const void* tag = T::StaticTypeTag();
            for (const auto& c : m_Components) {
                if (TypeTagOf(*c) == tag) {
                    return static_cast<T*>(c.get());
                }
            }
        } else {
            for (const auto& c : m_Components) {
                if (auto* t = dynamic_cast<T*>(c.get()); t) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> T* GetOrAddComponent() {
        T* c = GetComponent<T>();
        return c ? c : AddComponent<T>();
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t) {
                out.push_back(t);
            }
        }
    }
    // Depth first through this object and its descendants; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object or the nearest ancestor with a T.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_Components; }

    // Hierarchy shortcuts that don't need Transform's definition.
    size_t GetChildCount() const;
    GameObject* GetChild(size_t index) const;
    GameObject* GetParent() const;

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> CloneTree(const GameObject* original, class ObjectRemap& remap);
    void CollectComponents(std::vector<Component*>& out) const;

    // Walks the subtree after activation changed and sends Awake/OnEnable/OnDisable.
    void RefreshHierarchyActive(bool parentActive);
    void DestroyNow();

    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    Scene* m_Scene = nullptr; // the scene of a root; children ask their root
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
};

} // namespace Engine

template <class T> T* Engine::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) {
        return nullptr;
    }
    if (T* c = GetComponent<T>()) {
        return c;
    }
    for (size_t i = 0; i < GetChildCount(); ++i) {
        if (T* c = GetChild(i)->GetComponentInChildren<T>(includeInactive)) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
void Engine::GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (size_t i = 0; i < GetChildCount(); ++i) {
        GetChild(i)->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T> T* Engine::GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->GetParent()) {
        if (T* c = o->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}
