#pragma once

#include "engine/core/Component.h"
#include "framework/scene/EventList.h"
#include "framework/scene/SceneEvents.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Framework {

class ComponentRegistry;
class ResourceComponent;

// The scene manager: loads scene assets (".scene" object trees) by name through the resource
// manager, builds each into an Engine::Scene that becomes the active scene, and unloads them.
// Load progress, the scene's dependency assets, success and failure are raised as events that
// carry the caller's user data.
class SceneComponent : public Engine::Component {
public:
    SceneComponent() = default;
    ~SceneComponent() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SceneComponent>(); }
    bool WantsFrameCalls() const override { return false; }

    // The managers scenes are read and built with; both must outlive this component.
    void Setup(ResourceComponent* resource, const ComponentRegistry* registry) {
        m_Resource = resource;
        m_Registry = registry;
    }

    // Starts loading a scene asset; the events follow in later frames.
    void LoadScene(const std::string& sceneAssetName, int priority = 0, const void* userData = nullptr);
    // Unloads a loaded scene (its objects go at the end of the frame). False when not loaded.
    bool UnloadScene(const std::string& sceneAssetName, const void* userData = nullptr);
    bool SceneIsLoaded(const std::string& sceneAssetName) const {
        return m_Loaded.count(sceneAssetName) != 0;
    }
    bool SceneIsLoading(const std::string& sceneAssetName) const {
        return m_Loading.count(sceneAssetName) != 0;
    }
    // Names of the loaded scene assets, in load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const { return m_LoadOrder; }
    // The engine scene built from a loaded asset, or null.
    Engine::Scene* GetScene(const std::string& sceneAssetName) const;

    // Event subscriptions; each returns an id for Unsubscribe.
    EventList<LoadSceneSuccessEventArgs> LoadSceneSuccess;
    EventList<LoadSceneFailureEventArgs> LoadSceneFailure;
    EventList<LoadSceneUpdateEventArgs> LoadSceneUpdate;
    EventList<LoadSceneDependencyAssetEventArgs> LoadSceneDependencyAsset;
    EventList<UnloadSceneSuccessEventArgs> UnloadSceneSuccess;

private:
    void OnSceneBytes(const std::string& sceneAssetName, const std::vector<uint8_t>& bytes, float duration,
                      const void* userData);
    void Fail(const std::string& sceneAssetName, const std::string& message, const void* userData);

    ResourceComponent* m_Resource = nullptr;
    const ComponentRegistry* m_Registry = nullptr;
    std::map<std::string, bool> m_Loading;
    std::map<std::string, Engine::Scene*> m_Loaded;
    std::vector<std::string> m_LoadOrder;
};

} // namespace Framework
