/*
 * Turns a scene asset into a live engine scene and reports each stage through events. LoadScene
 * refuses a scene that is loading or loaded, marks the name in m_Loading and queues the read;
 * OnSceneBytes then creates the scene, fills it, records it and makes it active. Failures of every
 * kind go through Fail. m_Loaded and m_LoadOrder describe the same set of scenes and must change
 * together, as they do in OnSceneBytes and UnloadScene.
 */
#include "framework/scene/SceneComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include <algorithm>
#include <filesystem>

namespace Framework {

SceneComponent::~SceneComponent() = default;

void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, const void* userData) {
    if (!m_Resource || !m_Registry) {
        // The refusals in this method raise the failure event before it returns, whereas a failed
        // read raises it later, from the resource manager's callback.
        Fail(sceneAssetName, "Scene manager is not set up.", userData);
        return;
    }
    if (SceneIsLoading(sceneAssetName)) {
        Fail(sceneAssetName, "Scene asset '" + sceneAssetName + "' is being loaded.", userData);
        return;
    }
    if (SceneIsLoaded(sceneAssetName)) {
        Fail(sceneAssetName, "Scene asset '" + sceneAssetName + "' is already loaded.", userData);
        return;
    }
    // OnSceneBytes accepts the bytes only while this mark is present.
    m_Loading[sceneAssetName] = true;
    Engine::Ref<SceneComponent> self(this);
    LoadAssetCallbacks callbacks;
    callbacks.success = [self](const std::string& name, AssetBytes bytes, float duration, const void* user) {
        if (SceneComponent* me = self.Get()) {
            me->OnSceneBytes(name, *bytes, duration, user);
        }
    };
    callbacks.failure = [self](const std::string& name, const std::string& error, const void* user) {
        if (SceneComponent* me = self.Get()) {
            // The mark goes first, so that failure handlers run with the load already off the
            // books.
            me->m_Loading.erase(name);
            me->Fail(name, error, user);
        }
    };
    m_Resource->LoadAsset(sceneAssetName, priority, std::move(callbacks), userData);
}

void SceneComponent::Fail(const std::string& sceneAssetName, const std::string& message,
                          const void* userData) {
    // The log is the fallback for when nobody listens; otherwise reporting is left to the
    // handlers.
    if (LoadSceneFailure.Count() == 0) {
        Engine::Log::Error("Load scene '{}' failure: {}", sceneAssetName, message);
    }
    LoadSceneFailure.Raise({sceneAssetName, message, userData});
}

void SceneComponent::OnSceneBytes(const std::string& sceneAssetName, const std::vector<uint8_t>& bytes,
                                  float duration, const void* userData) {
    if (!m_Loading.erase(sceneAssetName)) {
        return; // dropped meanwhile
    }
    // Only the folder and last extension are cut: "Assets/Game/Main.scene" becomes "Main". Scenes
    // in different folders can share that short name, so the maps here use the full asset name.
    const std::string sceneName = std::filesystem::path(sceneAssetName).stem().string();
    Engine::Scene* scene = Engine::SceneManager::CreateScene(sceneName);
    ObjectTreeResult result =
        ObjectTreeReader(*m_Registry, m_Resource).ReadScene(sceneAssetName, bytes, *scene);
    // The scene had to exist for the reader to fill it, so a failed read must unload it again,
    // along with anything already built in it.
    if (!result.Ok()) {
        Engine::SceneManager::UnloadScene(scene);
        Fail(sceneAssetName, result.error, userData);
        return;
    }
    // Progress has two fixed steps, not a measurement: 0.5 once the tree is built and 1.0 after
    // the dependencies are reported.
    LoadSceneUpdate.Raise({sceneAssetName, 0.5f, userData});
    const int total = static_cast<int>(result.dependencies.size());
    // Handlers see a count starting at one: three dependencies give 1, 2 and 3 of 3, and none
    // gives no event.
    for (int i = 0; i < total; ++i) {
        LoadSceneDependencyAsset.Raise(
            {sceneAssetName, result.dependencies[static_cast<size_t>(i)], i + 1, total, userData});
    }
    LoadSceneUpdate.Raise({sceneAssetName, 1.0f, userData});
    // Recorded after the progress events but before the success event, whose handlers can
    // therefore get the scene from GetScene and find it active.
    m_Loaded[sceneAssetName] = scene;
    m_LoadOrder.push_back(sceneAssetName);
    Engine::SceneManager::SetActiveScene(scene);
    LoadSceneSuccess.Raise({sceneAssetName, duration, userData});
}

bool SceneComponent::UnloadScene(const std::string& sceneAssetName, const void* userData) {
    auto it = m_Loaded.find(sceneAssetName);
    if (it == m_Loaded.end()) {
        Engine::Log::Warning("Scene asset '{}' is not loaded.", sceneAssetName);
        return false;
    }
    Engine::SceneManager::UnloadScene(it->second);
    m_Loaded.erase(it);
    // The search relies on every loaded scene having its name in m_LoadOrder, since erasing at the
    // end iterator is undefined.
    m_LoadOrder.erase(std::find(m_LoadOrder.begin(), m_LoadOrder.end(), sceneAssetName));
    // Raised last, so handlers find the scene gone from both containers.
    UnloadSceneSuccess.Raise({sceneAssetName, userData});
    return true;
}

Engine::Scene* SceneComponent::GetScene(const std::string& sceneAssetName) const {
    auto it = m_Loaded.find(sceneAssetName);
    return it == m_Loaded.end() ? nullptr : it->second;
}

} // namespace Framework
