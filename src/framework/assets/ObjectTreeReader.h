#pragma once

#include "framework/assets/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
class Transform;
} // namespace Engine

namespace Framework {

class ResourceComponent;

// What reading one object-tree asset gave.
struct ObjectTreeResult {
    std::vector<Engine::GameObject*> roots; // the built roots (one for a template), empty on failure
    std::vector<std::string> dependencies;  // assets the tree refers to, in first-use order
    std::string error;                      // "<asset>: <json path>: <what is wrong>" on failure
    bool Ok() const { return error.empty(); }
};

// Builds GameObject trees from authored JSON (templates ".prefab", UI forms, scenes ".scene").
// An object is
//   { "name": "Hole", "active": true, "layer": 0,
//     "transform": { "type": "Transform", "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1] },
//     "components": [ { "type": "MeshRenderer", "enabled": true, "fields": { "mesh": "Assets/..." } } ],
//     "children": [ ... ] }
// and a scene is { "name": "Game", "objects": [ ... ] }. An object may instead place a copy
// of another template: { "template": "Assets/Game/Characters/Man.prefab", "name": "Man",
// "transform": { "position": [0, 0, 0] } }. Every member is optional except a
// component's "type"; unknown members are errors, so a misspelt field never goes unnoticed.
// References to other objects are paths below the template root ("" is the root itself), or
// in a scene paths that start with a root's name ("Man/Body").
class ObjectTreeReader {
public:
    using Json = ReadContext::Json;

    // `resource` is used for asset fields; it may be null when the trees have none.
    ObjectTreeReader(const ComponentRegistry& registry, ResourceComponent* resource)
        : m_Registry(registry), m_Resource(resource) {}

    // A template: one root, built inactive and kept alive across scene changes, ready to be
    // cloned with Instantiate (the clones are activated by whoever takes them).
    ObjectTreeResult ReadTemplate(const std::string& assetName, const std::vector<uint8_t>& bytes) const;
    // A scene: its roots go into `scene` and are activated once the whole scene is built.
    ObjectTreeResult ReadScene(const std::string& assetName, const std::vector<uint8_t>& bytes,
                               Engine::Scene& scene) const;

private:
    Engine::GameObject* BuildObject(const Json& j, Engine::Transform* parent, ReadContext& ctx) const;
    // { "template": "Assets/Game/....prefab", "name", "active", "layer", "transform" }: a copy of
    // another template placed here, renamed and moved as given.
    Engine::GameObject* PlaceTemplate(const Json& j, Engine::Transform* parent, ReadContext& ctx) const;
    void ReadTransform(const Json& j, Engine::GameObject& object, ReadContext& ctx) const;
    void ReadComponent(const Json& j, Engine::GameObject& object, ReadContext& ctx) const;
    void ReadFields(const ComponentRegistry::TypeInfo& type, const Json& fields, Engine::Component& component,
                    ReadContext& ctx) const;

    const ComponentRegistry& m_Registry;
    ResourceComponent* m_Resource;
    // While reading: how deep the current object sits (placed templates included), and the
    // templates being read, outermost first, so that a template placing itself is caught.
    mutable int m_Depth = 0;
    mutable std::vector<std::string> m_Reading;

public:
    // The deepest an object may sit below its root, placed templates included: far beyond any
    // authored tree, well before the reader's recursion could exhaust the stack.
    static constexpr int MAX_DEPTH = 100;
};

} // namespace Framework
