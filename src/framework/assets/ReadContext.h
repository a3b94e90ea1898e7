#pragma once

#include "framework/assets/AssetFormatError.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Framework {

class ComponentRegistry;
class ResourceComponent;

// State of one asset read: the JSON path being read, references to resolve once the whole
// tree exists, and the assets (textures, meshes, materials) the tree refers to.
class ReadContext {
public:
    using Json = nlohmann::ordered_json;
    // Resolves a path inside the tree being read ("" is the root); null when missing.
    using PathLookup = std::function<Engine::GameObject*(const std::string& path)>;

    ReadContext(const ComponentRegistry& registry, ResourceComponent* resource)
        : m_Registry(registry), m_Resource(resource) {}

    const ComponentRegistry& GetRegistry() const { return m_Registry; }
    // The resource manager asset fields are read through (null: asset fields fail).
    ResourceComponent* GetResource() const { return m_Resource; }

    // The JSON pointer of the value being read.
    const std::string& Path() const { return m_Path; }
    // Appends a member name or an index to the path while `body` runs.
    template <class F> void At(const std::string& segment, F&& body) {
        const size_t size = m_Path.size();
        m_Path += '/';
        AppendEscaped(segment);
        body();
        m_Path.resize(size);
    }
    template <class F> void At(size_t index, F&& body) { At(std::to_string(index), std::forward<F>(body)); }
    // Throws an AssetFormatError at the current path.
    [[noreturn]] void Fail(const std::string& message) const { throw AssetFormatError(m_Path, message); }

    // Queues `fix` to run once the tree is complete; its failures name the current path.
    void Defer(std::function<void(const PathLookup&)> fix);
    // Runs every queued fix.
    void ResolveDeferred(const PathLookup& lookup);

    // Remembers an asset the tree depends on (each name once, in first-use order).
    void AddDependency(const std::string& assetName);
    const std::vector<std::string>& GetDependencies() const { return m_Dependencies; }

    // Cache of assets already made during this read, by type and name.
    std::shared_ptr<void> FindAsset(std::type_index type, const std::string& name) const;
    void KeepAsset(std::type_index type, const std::string& name, std::shared_ptr<void> asset);

    // "a/b" inside a JSON pointer segment becomes "a~1b".
    static std::string Escape(const std::string& segment);

private:
    // Appends `segment` to the path, escaped as Escape does.
    void AppendEscaped(const std::string& segment);
    struct Deferred {
        std::string path;
        std::function<void(const PathLookup&)> fix;
    };
    const ComponentRegistry& m_Registry;
    ResourceComponent* m_Resource;
    std::string m_Path;
    std::vector<Deferred> m_Deferred;
    std::vector<std::string> m_Dependencies;
    std::unordered_map<std::string, std::shared_ptr<void>> m_Assets;
};

} // namespace Framework
