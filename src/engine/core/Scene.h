#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A set of root objects that are loaded and unloaded together. The scene owns its roots;
// each root's transform owns its children.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    // Root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t GetRootCount() const { return m_Roots.size(); }
    bool IsLoaded() const { return m_Loaded; }
    // Finds a root object by name; null when missing.
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    void AdoptRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    int IndexOfRoot(const GameObject* root) const;

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    bool m_Loaded = true;
};

// The loaded scenes: the active one (where new objects go), the others, and the special
// scene for objects that survive scene changes.
class SceneManager {
public:
    // Adds an empty scene; the first scene made becomes the active one.
    static Scene* CreateScene(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    // Destroys every object of the scene at the end of the frame and drops the scene then.
    static void UnloadScene(Scene* scene);
    static Scene* FindScene(const std::string& name);
    // Scenes other than the survivors' scene, in load order.
    static std::vector<Scene*> GetLoadedScenes();
    // Where DontDestroyOnLoad puts objects.
    static Scene* GetDontDestroyOnLoadScene();
    // Every scene including the survivors' scene.
    static std::vector<Scene*> GetAllScenes();

    // First active component of type T (or derived) in any scene, depth first.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Runtime;
    // End of frame: drops scenes whose unload was asked for.
    static void ReleaseUnloadedScenes();
    // Tear-down: destroys everything at once.
    static void DestroyAll();
};

} // namespace Engine

#include "engine/core/GameObject.h"

template <class T> T* Engine::SceneManager::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : GetAllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* c = root->GetComponentInChildren<T>(includeInactive)) {
                return c;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Engine::SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : GetAllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    return out;
}
