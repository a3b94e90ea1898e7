#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() {
    // Roots go one by one from the last, while the scene's members are still alive.
    while (!m_Roots.empty()) {
        m_Roots.pop_back();
    }
}

// A copy, so callers can loop over it while roots are added, moved or detached. The pointers don't
// keep the objects alive.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_Roots.size());
    for (const auto& r : m_Roots) {
        out.push_back(r.get());
    }
    return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : m_Roots) {
        if (r->GetName() == name) {
            return r.get();
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, int index) {
    root->m_Scene = this;
    // Any index outside the list appends. With three roots, 1 inserts before the second, while -1
    // and 3 both add at the end.
    if (index < 0 || static_cast<size_t>(index) >= m_Roots.size()) {
        m_Roots.push_back(std::move(root));
    } else {
        m_Roots.insert(m_Roots.begin() + index, std::move(root));
    }
}

// Ownership passes to the caller, so dropping the result destroys the object. Null when `root` is
// not a root of this scene.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == m_Roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_Roots.erase(it);
    owned->m_Scene = nullptr;
    return owned;
}

int Scene::IndexOfRoot(const GameObject* root) const {
    for (size_t i = 0; i < m_Roots.size(); ++i) {
        if (m_Roots[i].get() == root) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Outside `scenes`, so searches by name, unloading and the choice of an active scene pass it
    // by.
    std::unique_ptr<Scene> survivors;
    // Not owning; it must be moved or cleared before its scene is dropped.
    Scene* active = nullptr;
};

SceneState& TheSceneState() {
    static SceneState state;
    return state;
}

} // namespace

Scene* SceneManager::CreateScene(const std::string& name) {
    SceneState& s = TheSceneState();
    s.scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = s.scenes.back().get();
    if (!s.active) {
        s.active = scene;
    }
    return scene;
}

Scene* SceneManager::GetActiveScene() {
    SceneState& s = TheSceneState();
    if (!s.active) {
        for (const auto& scene : s.scenes) {
            if (scene->IsLoaded()) {
                s.active = scene.get();
                return s.active;
            }
        }
        s.active = CreateScene("Untitled");
    }
    return s.active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->IsLoaded()) {
        TheSceneState().active = scene;
    }
}

void SceneManager::UnloadScene(Scene* scene) {
    SceneState& s = TheSceneState();
    if (!scene || !scene->IsLoaded() || scene == s.survivors.get()) {
        return;
    }
    scene->m_Loaded = false;
    for (GameObject* root : scene->GetRootGameObjects()) {
        GameObject::Destroy(root);
    }
    if (s.active == scene) {
        s.active = nullptr;
        for (const auto& other : s.scenes) {
            if (other->IsLoaded()) {
                s.active = other.get();
                break;
            }
        }
    }
}

Scene* SceneManager::FindScene(const std::string& name) {
    for (const auto& scene : TheSceneState().scenes) {
        if (scene->IsLoaded() && scene->GetName() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    for (const auto& scene : TheSceneState().scenes) {
        if (scene->IsLoaded()) {
            out.push_back(scene.get());
        }
    }
    return out;
}

Scene* SceneManager::GetDontDestroyOnLoadScene() {
    SceneState& s = TheSceneState();
    if (!s.survivors) {
        s.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    }
    return s.survivors.get();
}

std::vector<Scene*> SceneManager::GetAllScenes() {
    std::vector<Scene*> out = GetLoadedScenes();
    if (TheSceneState().survivors) {
        out.push_back(TheSceneState().survivors.get());
    }
    return out;
}

void SceneManager::ReleaseUnloadedScenes() {
    auto& scenes = TheSceneState().scenes;
    for (auto it = scenes.begin(); it != scenes.end();) {
        Scene* scene = it->get();
        if (!scene->IsLoaded()) {
            // Roots created after the unload request still get their callbacks.
            for (GameObject* root : scene->GetRootGameObjects()) {
                GameObject::DestroyImmediate(root);
            }
            it = scenes.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneManager::DestroyAll() {
    SceneState& s = TheSceneState();
    std::vector<Scene*> all = GetAllScenes();
    for (const auto& scene : s.scenes) {
        if (!scene->IsLoaded()) {
            all.push_back(scene.get());
        }
    }
    for (Scene* scene : all) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            GameObject::DestroyImmediate(root);
        }
    }
    s.scenes.clear();
    s.survivors.reset();
    s.active = nullptr;
}

} // namespace Engine
