#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "framework/assets/FieldReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Framework {

// Whether an asset made from a file serves one tree read or every read while it is alive.
enum class AssetSharing { PerRead, Shared };

// The component types authored content may name, each with its fields declared once:
//   registry.Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
// Transform types (Transform and its derivations) are registered the same way and named in
// an object's "transform" member. Asset types (textures, meshes, materials) get a loader that
// turns an asset's bytes into the shared object that fields of that type hold.
class ComponentRegistry {
public:
    using Json = ReadContext::Json;
    // Reads one field of one component.
    using FieldRead = std::function<void(Engine::Component&, const Json&, ReadContext&)>;
    // Makes an asset from its bytes; null when they can't be decoded.
    using AssetLoader = std::function<std::shared_ptr<void>(const std::string& name,
                                                            const std::vector<uint8_t>&, ReadContext&)>;

    // One declared field.
    struct FieldInfo {
        std::string name;
        FieldRead read;
    };
    // One registered component or transform type.
    struct TypeInfo {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        bool isTransform = false;
        std::function<std::unique_ptr<Engine::Component>()> create;
        std::vector<FieldInfo> fields;

        const FieldInfo* FindField(const std::string& fieldName) const;
    };

    // Declares the fields of one type; returned by Register.
    template <class T> class TypeBuilder {
    public:
        explicit TypeBuilder(TypeInfo& info) : m_Info(&info) {}
        // A field stored in a public member (of T or one of its bases).
        template <class V, class Owner> TypeBuilder& Field(const std::string& name, V Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>);
            m_Info->fields.push_back({name, [member](Engine::Component& c, const Json& j, ReadContext& ctx) {
                                          FieldReader::Read(j, static_cast<T&>(c).*member, ctx);
                                      }});
            return *this;
        }
        // A field set through a setter (for state kept private).
        template <class V>
        TypeBuilder& Property(const std::string& name, std::function<void(T&, const V&)> set) {
            m_Info->fields.push_back({name, [set](Engine::Component& c, const Json& j, ReadContext& ctx) {
                                          V value{};
                                          FieldReader::Read(j, value, ctx);
                                          set(static_cast<T&>(c), value);
                                      }});
            return *this;
        }
        // Takes over the fields already declared for a registered base type.
        TypeBuilder& Inherit(const TypeInfo& base) {
            m_Info->fields.insert(m_Info->fields.begin(), base.fields.begin(), base.fields.end());
            return *this;
        }

    private:
        TypeInfo* m_Info;
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers component type T under `name` (replacing an earlier registration of the name).
    template <class T> TypeBuilder<T> Register(const std::string& name) {
        TypeInfo& info = Add(name, std::type_index(typeid(T)), std::is_base_of_v<Engine::Transform, T>);
        info.create = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(info);
    }
    // The type registered under `name`, or null.
    const TypeInfo* Find(const std::string& name) const;
    // The type registered for C++ type T, or null.
    template <class T> const TypeInfo* FindType() const { return FindByType(std::type_index(typeid(T))); }
    // The type registered for the dynamic type of `component`, or null.
    const TypeInfo* FindByTypeOf(const Engine::Component& component) const {
        return FindByType(std::type_index(typeid(component)));
    }
    // Every registered name, sorted (for error messages).
    std::vector<std::string> GetNames() const;

    // Registers how assets of type A are made from their bytes. Assets nobody changes after
    // loading (meshes, textures, sprites) may be `shared`: every tree read while one is alive
    // gets that one instead of decoding its file again.
    template <class A>
    void RegisterAssetType(
        std::function<std::shared_ptr<A>(const std::string&, const std::vector<uint8_t>&, ReadContext&)> load,
        AssetSharing sharing = AssetSharing::PerRead) {
        const std::type_index type(typeid(A));
        m_AssetLoaders[type] = [load](const std::string& n, const std::vector<uint8_t>& b,
                                      ReadContext& ctx) -> std::shared_ptr<void> { return load(n, b, ctx); };
        m_SharedAssetTypes[type] = sharing == AssetSharing::Shared;
    }
    const AssetLoader* FindAssetLoader(std::type_index type) const;
    // True when assets of that type are shared between tree reads.
    bool IsSharedAssetType(std::type_index type) const {
        auto it = m_SharedAssetTypes.find(type);
        return it != m_SharedAssetTypes.end() && it->second;
    }

    // Registers assets of type A that are made in code (built-in meshes such as "Builtin/Box");
    // `make` returns null for names it does not know, which are then read as files.
    template <class A>
    void RegisterBuiltinAssets(std::function<std::shared_ptr<A>(const std::string&)> make) {
        m_Builtins[std::type_index(typeid(A))] = [make](const std::string& n) -> std::shared_ptr<void> {
            return make(n);
        };
    }
    // The built-in asset of that type and name, or null.
    std::shared_ptr<void> FindBuiltinAsset(std::type_index type, const std::string& name) const;

private:
    TypeInfo& Add(const std::string& name, std::type_index type, bool isTransform);
    const TypeInfo* FindByType(std::type_index type) const;

    std::map<std::string, std::unique_ptr<TypeInfo>> m_Types;
    // Each C++ type's registration (the first by name when several share one), for the lookups
    // every object and component read makes.
    std::unordered_map<std::type_index, const TypeInfo*> m_ByType;
    std::map<std::type_index, AssetLoader> m_AssetLoaders;
    std::map<std::type_index, bool> m_SharedAssetTypes;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> m_Builtins;
};

} // namespace Framework
