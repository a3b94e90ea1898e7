#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Other components first, the transform (and with it the children) last.
    while (m_Components.size() > 1) {
        m_Components.pop_back();
    }
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->m_Transform = transform.get();
    transform->Attach(object);
    object->m_Components.push_back(std::move(transform));
    if (object->m_Transform->IsRect()) {
        HierarchyStamp::BumpUi(); // one more object for the UI to walk
    }
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        SceneManager::GetActiveScene()->AdoptRoot(std::move(owned));
    }
    object->RefreshHierarchyActive(parent ? parent->GetGameObject()->IsActiveInHierarchy() : true);
    return object;
}

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject* original, ObjectRemap& remap) {
    std::unique_ptr<GameObject> copy(new GameObject(original->GetName()));
    remap.Add(original, copy.get());
    copy->m_Layer = original->m_Layer;
    copy->m_ActiveSelf = original->m_ActiveSelf;
    for (const auto& component : original->m_Components) {
        std::unique_ptr<Component> c = component->Clone();
        c->Attach(copy.get());
        remap.Add(component.get(), c.get());
        copy->m_Components.push_back(std::move(c));
    }
    copy->m_Transform = static_cast<Transform*>(copy->m_Components.front().get());
    if (copy->m_Transform->IsRect()) {
        HierarchyStamp::BumpUi();
    }
    const Transform* source = original->m_Transform;
    for (size_t i = 0; i < source->GetChildCount(); ++i) {
        copy->m_Transform->AdoptChild(CloneTree(source->GetChild(i)->GetGameObject(), remap));
    }
    return copy;
}

void GameObject::CollectComponents(std::vector<Component*>& out) const {
    for (const auto& c : m_Components) {
        out.push_back(c.get());
    }
    for (size_t i = 0; i < GetChildCount(); ++i) {
        GetChild(i)->CollectComponents(out);
    }
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is absent");
        return nullptr;
    }
    ObjectRemap remap;
    std::unique_ptr<GameObject> owned = CloneTree(original, remap);
    GameObject* copy = owned.get();
    std::vector<Component*> components;
    copy->CollectComponents(components);
    // Waits until the whole tree is copied, because a component may refer to an object cloned
    // after it. It also comes before activation, so Awake and OnEnable already see the remapped
    // references.
    for (Component* c : components) {
        c->RemapReferences(remap);
    }
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        SceneManager::GetActiveScene()->AdoptRoot(std::move(owned));
    }
    copy->RefreshHierarchyActive(parent ? parent->GetGameObject()->IsActiveInHierarchy() : true);
    return copy;
}

void GameObject::Destroy(Object* target) {
    if (!target || target->IsDestroyRequested()) {
        return;
    }
    // Other methods use m_Transform without a null check, so an object can't be left without one.
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("A transform can't be destroyed on its own; destroy its object instead");
        return;
    }
    Runtime::QueueDestroy(target);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) {
        object->DestroyNow();
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    // Scenes hold only roots, so the whole tree containing the object moves, not just the object.
    GameObject* root = object->GetTransform()->GetRoot()->GetGameObject();
    Scene* from = root->GetScene();
    Scene* to = SceneManager::GetDontDestroyOnLoadScene();
    if (from == to || !from) {
        return;
    }
    to->AdoptRoot(from->DetachRoot(root));
}

// Climbs to the root because that is where the scene pointer is read; the result is null when no
// scene holds the tree.
Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->GetParent()) {
        root = root->GetParent();
    }
    return root->m_Scene;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    const GameObject* parent = GetParent();
    // A root outside any scene counts as having an inactive parent. Under an inactive parent the
    // new flag is only stored, and takes effect when the parent is activated.
    RefreshHierarchyActive(parent ? parent->m_ActiveInHierarchy : m_Scene != nullptr);
}

void GameObject::SetLayerRecursively(int layer) {
    m_Layer = layer;
    for (size_t i = 0; i < GetChildCount(); ++i) {
        GetChild(i)->SetLayerRecursively(layer);
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) {
        return nullptr;
    }
    Component* c = component.get();
    c->Attach(this);
    m_Components.push_back(std::move(component));
    if (m_Transform->IsRect()) {
        HierarchyStamp::BumpUi(); // a graphic, group or mask the UI has not walked yet
    }
    if (m_ActiveInHierarchy) {
        c->CallAwakeOnce();
        c->RefreshLiveState();
    }
    return c;
}

size_t GameObject::GetChildCount() const {
    return m_Transform->GetChildCount();
}

GameObject* GameObject::GetChild(size_t index) const {
    Transform* t = m_Transform->GetChild(index);
    return t ? t->GetGameObject() : nullptr;
}

GameObject* GameObject::GetParent() const {
    Transform* p = m_Transform->GetParent();
    return p ? p->GetGameObject() : nullptr;
}

// Recomputes the active state and passes it down the tree. An unchanged state ends the walk: when
// a parent is switched off, a child that was already off is skipped with everything below it.
void GameObject::RefreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf && !IsDestroyRequested();
    if (now == m_ActiveInHierarchy) {
        return;
    }
    m_ActiveInHierarchy = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (now) {
            c->CallAwakeOnce();
        }
        // Awake of an earlier component may have switched us off again.
        if (m_ActiveInHierarchy == now) {
            c->RefreshLiveState();
        }
    }
    for (size_t i = 0; i < GetChildCount(); ++i) {
        // Passes on the current field rather than `now`, since a callback above may have changed
        // it.
        GetChild(i)->RefreshHierarchyActive(m_ActiveInHierarchy);
    }
}

void GameObject::DestroyNow() {
    // Callbacks first, for the whole subtree, then the memory.
    std::vector<Component*> components;
    CollectComponents(components);
    // Callbacks can delete components in this list, so each is looked up through its Ref just
    // before use instead of through a raw pointer.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    // Set before the callbacks, so that a SetActive(true) made from one of them can't bring this
    // object back to life.
    MarkDestroyRequested();
    for (const Ref<Component>& ref : refs) {
        if (Component* c = ref.Get()) {
            c->CallDestroy();
        }
    }
    Ref<GameObject> self(this);
    if (!self) {
        return;
    }
    if (Transform* parent = m_Transform->GetParent()) {
        parent->DetachChild(this); // the returned owner deletes us here
    } else if (m_Scene) {
        // The owner returned here is dropped at once, which deletes this object, so no member may
        // be touched afterwards.
        m_Scene->DetachRoot(this);
    }
}

} // namespace Engine
