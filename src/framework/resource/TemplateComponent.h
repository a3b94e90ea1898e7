#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Framework {

class ComponentRegistry;
class ResourceComponent;

// What a template load reports back, on the main thread, in a later frame.
struct LoadTemplateCallbacks {
    // The template root (inactive, kept for the whole run; clone it with Instantiate).
    std::function<void(const std::string& assetName, Engine::GameObject* asset, float duration,
                       const void* userData)>
        success;
    std::function<void(const std::string& assetName, const std::string& errorMessage, const void* userData)>
        failure;
};

// Templates (".prefab" object trees) by asset name: each is read once through the resource
// manager and built once; later requests for it are answered from the cache (still in a
// later frame, so callers see one behaviour).
class TemplateComponent : public Engine::Component {
public:
    TemplateComponent() = default;
    ~TemplateComponent() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TemplateComponent>();
    }
    bool WantsFrameCalls() const override { return false; }

    // The managers used to read and build templates; both must outlive this component.
    void Setup(ResourceComponent* resource, const ComponentRegistry* registry) {
        m_Resource = resource;
        m_Registry = registry;
    }

    // Loads (or finds) the template `assetName`; exactly one callback runs later.
    void LoadTemplate(const std::string& assetName, int priority, LoadTemplateCallbacks callbacks,
                      const void* userData = nullptr);
    // The template when it was loaded already, else null.
    Engine::GameObject* GetLoadedTemplate(const std::string& assetName) const;
    // Destroys every cached template.
    void OnDestroy() override;

private:
    struct Waiter {
        LoadTemplateCallbacks callbacks;
        const void* userData;
    };
    void OnBytes(const std::string& assetName, const std::vector<uint8_t>& bytes, float duration);
    void OnFailure(const std::string& assetName, const std::string& error);

    ResourceComponent* m_Resource = nullptr;
    const ComponentRegistry* m_Registry = nullptr;
    std::map<std::string, Engine::Ref<Engine::GameObject>> m_Templates;
    std::map<std::string, std::vector<Waiter>> m_Waiting; // loads in flight, by asset
};

} // namespace Framework
