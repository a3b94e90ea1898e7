#include "framework/assets/ObjectTreeReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/resource/CookedTree.h"
#include "framework/resource/ResourceComponent.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <initializer_list>
#include <optional>

namespace Framework {

namespace {

using Json = ReadContext::Json;

// The document of a tree asset: a cooked tree as the pack stores it, the tree cooked beside a
// loose file when that is current (a warning when one is there but can't be used), else parsed
// from the text.
Json Parse(const std::string& assetName, const std::vector<uint8_t>& bytes, ReadContext& ctx) {
    if (CookedTree::IsCookedTree(bytes)) {
        std::string error;
        std::optional<Json> packed = CookedTree::ReadPacked(bytes, &error);
        if (!packed) {
            ctx.Fail("cooked tree " + error);
        }
        return std::move(*packed);
    }
    const ResourceComponent* resource = ctx.GetResource();
    if (const std::filesystem::path loose =
            resource ? resource->LooseFile(assetName) : std::filesystem::path();
        !loose.empty()) {
        std::string problem;
        if (std::optional<Json> cooked = CookedTree::LoadBeside(loose, bytes, &problem)) {
            return std::move(*cooked);
        }
        if (!problem.empty()) {
            Engine::Log::Warning("{}", problem);
        }
    }
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        ctx.Fail(fmt::format("not valid JSON (byte {}): {}", e.byte, e.what()));
    } catch (const Json::exception& e) {
        // A number beyond a double (1e999) is out_of_range, not a parse error.
        ctx.Fail(fmt::format("not valid JSON: {}", e.what()));
    }
}

void ExpectObject(const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail(std::string("expected an object, got ") + FieldReader::TypeName(j));
    }
}

void CheckMembers(const Json& j, std::initializer_list<const char*> allowed, ReadContext& ctx) {
    for (const auto& item : j.items()) {
        // Named copies: lambdas below can't capture structured bindings on every compiler.
        const std::string& key = item.key();
        bool known = false;
        for (const char* a : allowed) {
            known = known || key == a;
        }
        if (!known) {
            // Fails one step down, so the reported path ends in the unknown member and not in the
            // object holding it.
            ctx.At(key, [&] { ctx.Fail("unknown member '" + key + "'"); });
        }
    }
}

// "A/B" below `root`; "" is the root itself.
Engine::GameObject* FindBelow(Engine::GameObject* root, const std::string& path) {
    if (path.empty()) {
        return root;
    }
    Engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

// Counts one level of nesting for as long as it lives.
class DepthGuard {
public:
    // The destructor also runs when a Fail unwinds the stack. Without that, the depth would stay
    // raised in the reader after a failed read and eat into the limit of the next one.
    explicit DepthGuard(int& depth) : m_Depth(depth) { ++m_Depth; }
    ~DepthGuard() { --m_Depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_Depth;
};

// Names a template as being read for as long as it lives.
class ReadingGuard {
public:
    // Guards nest like the reads they stand for, so the name popped at the end is the one pushed
    // here, also when the read throws.
    ReadingGuard(std::vector<std::string>& reading, const std::string& name) : m_Reading(reading) {
        m_Reading.push_back(name);
    }
    ~ReadingGuard() { m_Reading.pop_back(); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    std::vector<std::string>& m_Reading;
};

std::string FormatError(const std::string& assetName, const AssetFormatError& e) {
    return fmt::format("{}: {}: {}", assetName, e.GetJsonPath().empty() ? "/" : e.GetJsonPath(), e.what());
}

} // namespace

ObjectTreeResult ObjectTreeReader::ReadTemplate(const std::string& assetName,
                                                const std::vector<uint8_t>& bytes) const {
    ObjectTreeResult result;
    ReadContext ctx(m_Registry, m_Resource);
    const ReadingGuard reading(m_Reading, assetName);
    Engine::GameObject* root = nullptr;
    try {
        const Json doc = Parse(assetName, bytes, ctx);
        root = BuildObject(doc, nullptr, ctx);
        ctx.ResolveDeferred([root](const std::string& path) { return FindBelow(root, path); });
    } catch (const AssetFormatError& e) {
        if (root) {
            Engine::GameObject::DestroyImmediate(root);
        }
        result.error = FormatError(assetName, e);
        return result;
    }
    Engine::GameObject::DontDestroyOnLoad(root);
    result.roots.push_back(root);
    result.dependencies = ctx.GetDependencies();
    return result;
}

ObjectTreeResult ObjectTreeReader::ReadScene(const std::string& assetName, const std::vector<uint8_t>& bytes,
                                             Engine::Scene& scene) const {
    ObjectTreeResult result;
    ReadContext ctx(m_Registry, m_Resource);
    Engine::Scene* previous = Engine::SceneManager::GetActiveScene();
    Engine::SceneManager::SetActiveScene(&scene); // new roots go to the active scene
    std::vector<Engine::GameObject*> roots;
    std::vector<bool> wantActive;
    try {
        const Json doc = Parse(assetName, bytes, ctx);
        ExpectObject(doc, ctx);
        CheckMembers(doc, {"name", "objects"}, ctx);
        if (doc.contains("objects")) {
            ctx.At("objects", [&] {
                const Json& objects = doc["objects"];
                if (!objects.is_array()) {
                    ctx.Fail(std::string("expected an array, got ") + FieldReader::TypeName(objects));
                }
                for (size_t i = 0; i < objects.size(); ++i) {
                    ctx.At(i, [&] {
                        roots.push_back(BuildObject(objects[i], nullptr, ctx));
                        bool active = true;
                        if (objects[i].contains("active")) {
                            active = objects[i]["active"].get<bool>();
                        }
                        wantActive.push_back(active);
                    });
                }
            });
        }
        ctx.ResolveDeferred([&scene](const std::string& path) -> Engine::GameObject* {
            const size_t slash = path.find('/');
            Engine::GameObject* root = scene.FindRoot(path.substr(0, slash));
            if (!root || slash == std::string::npos) {
                return root;
            }
            return FindBelow(root, path.substr(slash + 1));
        });
    } catch (const AssetFormatError& e) {
        for (Engine::GameObject* root : roots) {
            Engine::GameObject::DestroyImmediate(root);
        }
        Engine::SceneManager::SetActiveScene(previous);
        result.error = FormatError(assetName, e);
        return result;
    }
    Engine::SceneManager::SetActiveScene(previous);
    // Awake runs once every object and reference of the scene is in place.
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i]->SetActive(wantActive[i]);
    }
    result.roots = std::move(roots);
    result.dependencies = ctx.GetDependencies();
    return result;
}

// Builds one object and, through recursion, everything below it. A null parent marks a root, which
// changes two things: it stays inactive, and it is the one destroyed if anything inside fails.
Engine::GameObject* ObjectTreeReader::BuildObject(const Json& j, Engine::Transform* parent,
                                                  ReadContext& ctx) const {
    const DepthGuard depth(m_Depth);
    // The guard has already counted this object, so level 100 passes and level 101 fails. A placed
    // template takes two levels, one for the placing object and one for the template's own root,
    // because ReadTemplate runs while this guard still lives.
    if (m_Depth > MAX_DEPTH) {
        ctx.Fail(fmt::format("objects nest deeper than {} levels", MAX_DEPTH));
    }
    ExpectObject(j, ctx);
    if (j.contains("template")) {
        return PlaceTemplate(j, parent, ctx);
    }
    CheckMembers(j, {"name", "active", "layer", "transform", "components", "children"}, ctx);
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    if (j.contains("name")) {
        ctx.At("name", [&] { FieldReader::Read(j["name"], name, ctx); });
    }
    if (j.contains("active")) {
        ctx.At("active", [&] { FieldReader::Read(j["active"], active, ctx); });
    }
    if (j.contains("layer")) {
        ctx.At("layer", [&] { FieldReader::Read(j["layer"], layer, ctx); });
    }

    // The default when the file names no type. It may be null if the plain transform isn't
    // registered, in which case one is made directly further down.
    const ComponentRegistry::TypeInfo* transformType = m_Registry.FindType<Engine::Transform>();
    if (j.contains("transform")) {
        ctx.At("transform", [&] {
            ExpectObject(j["transform"], ctx);
            // The type is settled ahead of the other transform fields, because the transform must
            // exist before the object is created around it.
            if (j["transform"].contains("type")) {
                ctx.At("type", [&] {
                    std::string typeName;
                    FieldReader::Read(j["transform"]["type"], typeName, ctx);
                    transformType = m_Registry.Find(typeName);
                    if (!transformType || !transformType->isTransform) {
                        ctx.Fail("unknown transform type '" + typeName + "'");
                    }
                });
            }
        });
    }
    std::unique_ptr<Engine::Transform> transform;
    if (transformType) {
        auto made = transformType->create();
        // The downcast relies on the isTransform check above for types named in the file.
        // Ownership passes from the created component to the typed pointer, then to the object.
        transform.reset(static_cast<Engine::Transform*>(made.release()));
    } else {
        transform = std::make_unique<Engine::Transform>();
    }
    Engine::GameObject* object = Engine::GameObject::CreateWithTransform(name, std::move(transform), parent);
    if (!parent) {
        // Roots are built inactive: nothing wakes before the whole tree and its references exist.
        object->SetActive(false);
    } else {
        // A child can take its flag at once, as the root above it is inactive. A root's own flag
        // is read here but not applied: ReadScene applies it later, and ReadTemplate leaves its
        // root inactive.
        object->SetActive(active);
    }
    object->SetLayer(layer);
    try {
        if (j.contains("transform")) {
            ctx.At("transform", [&] { ReadTransform(j["transform"], *object, ctx); });
        }
        if (j.contains("components")) {
            ctx.At("components", [&] {
                const Json& list = j["components"];
                if (!list.is_array()) {
                    ctx.Fail(std::string("expected an array, got ") + FieldReader::TypeName(list));
                }
                for (size_t i = 0; i < list.size(); ++i) {
                    ctx.At(i, [&] { ReadComponent(list[i], *object, ctx); });
                }
            });
        }
        if (j.contains("children")) {
            ctx.At("children", [&] {
                const Json& list = j["children"];
                if (!list.is_array()) {
                    ctx.Fail(std::string("expected an array, got ") + FieldReader::TypeName(list));
                }
                for (size_t i = 0; i < list.size(); ++i) {
                    ctx.At(i, [&] { BuildObject(list[i], object->GetTransform(), ctx); });
                }
            });
        }
    } catch (...) {
        // A child's frame just rethrows, so a tree is destroyed once, in the frame that created
        // its root.
        if (!parent) {
            Engine::GameObject::DestroyImmediate(object); // children go with their root
        }
        throw;
    }
    return object;
}

// Reads the named template afresh, clones it under parent and applies the overrides. Components
// and children can't be given here, which CheckMembers enforces.
Engine::GameObject* ObjectTreeReader::PlaceTemplate(const Json& j, Engine::Transform* parent,
                                                    ReadContext& ctx) const {
    CheckMembers(j, {"template", "name", "active", "layer", "transform"}, ctx);
    std::string assetName;
    Engine::GameObject* source = nullptr;
    ctx.At("template", [&] {
        FieldReader::Read(j["template"], assetName, ctx);
        if (!m_Resource) {
            ctx.Fail("template '" + assetName + "' can't be read without a resource manager");
        }
        // Tested before the bytes are read, or two templates placing each other would recurse
        // until the depth limit. If A places B and B places A, the list holds A and B and the
        // message shows "A -> B -> A".
        if (std::find(m_Reading.begin(), m_Reading.end(), assetName) != m_Reading.end()) {
            std::string chain;
            for (const std::string& name : m_Reading) {
                chain += name + " -> ";
            }
            ctx.Fail("template '" + assetName + "' places itself (" + chain + assetName + ")");
        }
        std::string error;
        Framework::AssetBytes bytes = m_Resource->ReadAssetBytes(assetName, &error);
        if (!bytes) {
            ctx.Fail("template '" + assetName + "': " + error);
        }
        ObjectTreeResult inner = ReadTemplate(assetName, *bytes);
        if (!inner.Ok()) {
            // The inner error already names its asset and path, so nested failures read from the
            // outermost template inward.
            ctx.Fail("template '" + assetName + "': " + inner.error);
        }
        source = inner.roots.front();
        // What the template refers to is listed ahead of the template itself.
        for (const std::string& dependency : inner.dependencies) {
            ctx.AddDependency(dependency);
        }
        ctx.AddDependency(assetName);
    });
    // A copy of the template's tree, its own references already pointing inside it.
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent);
    // ReadTemplate marked this tree to survive scene changes, so it would linger if it weren't
    // destroyed once copied.
    Engine::GameObject::DestroyImmediate(source);
    try {
        // The placement decides, with true when it says nothing; the "active" written in the
        // template's own root isn't consulted.
        bool active = true;
        if (j.contains("name")) {
            ctx.At("name", [&] {
                std::string name;
                FieldReader::Read(j["name"], name, ctx);
                object->SetName(std::move(name));
            });
        }
        if (j.contains("active")) {
            ctx.At("active", [&] { FieldReader::Read(j["active"], active, ctx); });
        }
        if (j.contains("layer")) {
            ctx.At("layer", [&] {
                int layer = 0;
                FieldReader::Read(j["layer"], layer, ctx);
                // Covers the whole copy, unlike "layer" in BuildObject, which sets a single
                // object. When absent, the template's layers stay.
                object->SetLayerRecursively(layer);
            });
        }
        if (j.contains("transform")) {
            ctx.At("transform", [&] {
                ExpectObject(j["transform"], ctx);
                // The clone already has its transform, so a different type can't be chosen any
                // more.
                if (j["transform"].contains("type")) {
                    ctx.Fail("a placed template keeps the transform type of its template");
                }
                ReadTransform(j["transform"], *object, ctx);
            });
        }
        // Roots stay inactive until the whole tree exists, as for any other root.
        object->SetActive(parent ? active : false);
    } catch (...) {
        // Destroyed even under a parent, unlike in BuildObject.
        Engine::GameObject::DestroyImmediate(object);
        throw;
    }
    return object;
}

// Sets the fields of an existing transform. Callers must have checked that j is an object. The
// type is looked up from the live transform, since for a placed template it was chosen in another
// file; if it isn't registered, any field fails as unknown.
void ObjectTreeReader::ReadTransform(const Json& j, Engine::GameObject& object, ReadContext& ctx) const {
    Engine::Transform& transform = *object.GetTransform();
    const ComponentRegistry::TypeInfo* type = m_Registry.FindByTypeOf(transform);
    for (const auto& item : j.items()) {
        // Named copies: lambdas below can't capture structured bindings on every compiler.
        const std::string& key = item.key();
        const auto& value = item.value();
        // BuildObject has used it by now, and PlaceTemplate refuses it before calling here.
        if (key == "type") {
            continue;
        }
        ctx.At(key, [&] {
            const ComponentRegistry::FieldInfo* field = type ? type->FindField(key) : nullptr;
            if (!field) {
                ctx.Fail("unknown transform field '" + key + "'");
            }
            field->read(transform, value, ctx);
        });
    }
}

void ObjectTreeReader::ReadComponent(const Json& j, Engine::GameObject& object, ReadContext& ctx) const {
    ExpectObject(j, ctx);
    CheckMembers(j, {"type", "enabled", "fields"}, ctx);
    if (!j.contains("type")) {
        ctx.Fail("component has no 'type'");
    }
    const ComponentRegistry::TypeInfo* type = nullptr;
    ctx.At("type", [&] {
        std::string typeName;
        FieldReader::Read(j["type"], typeName, ctx);
        type = m_Registry.Find(typeName);
        if (!type) {
            ctx.Fail("unknown component type '" + typeName + "'");
        }
        // The object got its transform at creation, so one listed as a component would be a
        // second.
        if (type->isTransform) {
            ctx.Fail("'" + typeName + "' is a transform type; name it in the object's \"transform\"");
        }
    });
    // Attached before its fields are read, so the object owns it and a later failure removes it
    // with the tree.
    Engine::Component* component = object.AddComponentInstance(type->create());
    if (j.contains("enabled")) {
        ctx.At("enabled", [&] {
            bool enabled = true;
            FieldReader::Read(j["enabled"], enabled, ctx);
            component->SetEnabled(enabled);
        });
    }
    if (j.contains("fields")) {
        ctx.At("fields", [&] { ReadFields(*type, j["fields"], *component, ctx); });
    }
}

// The type must be the one the component was created from, because its field readers write
// straight into that component. Fields are set in file order, which ordered_json preserves.
void ObjectTreeReader::ReadFields(const ComponentRegistry::TypeInfo& type, const Json& fields,
                                  Engine::Component& component, ReadContext& ctx) const {
    ExpectObject(fields, ctx);
    for (const auto& item : fields.items()) {
        // Named copies: lambdas below can't capture structured bindings on every compiler.
        const std::string& key = item.key();
        const auto& value = item.value();
        ctx.At(key, [&] {
            const ComponentRegistry::FieldInfo* field = type.FindField(key);
            if (!field) {
                ctx.Fail("'" + type.name + "' has no field '" + key + "'");
            }
            field->read(component, value, ctx);
        });
    }
}

} // namespace Framework
