#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/assets/ReadContext.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Framework {

// Reads one JSON value into a field of a known C++ type, failing with the JSON path.
// Supported: bool, integers, enums (as integers), float, double, text, Vector2/3/4, Quaternion
// (Euler degrees [x, y, z] or [x, y, z, w]), lists of those, Ref<GameObject> and Ref<Component>
// (a path inside the same tree, resolved when the tree is complete), and shared assets
// (std::shared_ptr<A> of a type registered with ComponentRegistry::RegisterAssetType).
namespace FieldReader {

using Json = ReadContext::Json;

const char* TypeName(const Json& value);
void ReadBool(const Json& value, bool& out, ReadContext& ctx);
void ReadInt64(const Json& value, int64_t& out, ReadContext& ctx);
void ReadDouble(const Json& value, double& out, ReadContext& ctx);
void ReadString(const Json& value, std::string& out, ReadContext& ctx);
void ReadFloats(const Json& value, float* out, size_t count, ReadContext& ctx);
void ReadQuaternion(const Json& value, Engine::Quaternion& out, ReadContext& ctx);
// Reads the bytes of an asset field's name and hands them to the registered loader. A name
// may end in "#part" ("Assets/Game/Models/Man.obj#ArmR"): the file before the '#' is read
// and the loader, given the whole name, keeps only that part.
std::shared_ptr<void> ReadAsset(const Json& value, std::type_index type, ReadContext& ctx);
// Finds the object a reference path names, failing when there is none.
Engine::GameObject* LookupPath(const std::string& path, const ReadContext::PathLookup& lookup,
                               ReadContext& ctx);

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Engine::Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class V> void Read(const Json& value, V& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
        ReadBool(value, out, ctx);
    } else if constexpr (std::is_enum_v<V>) {
        int64_t raw = 0;
        ReadInt64(value, raw, ctx);
        out = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        int64_t raw = 0;
        ReadInt64(value, raw, ctx);
        if (raw < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
            (raw > 0 && static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<V>::max()))) {
            ctx.Fail("integer " + std::to_string(raw) + " is out of range");
        }
        out = static_cast<V>(raw);
    } else if constexpr (std::is_floating_point_v<V>) {
        double raw = 0;
        ReadDouble(value, raw, ctx);
        out = static_cast<V>(raw);
    } else if constexpr (std::is_same_v<V, std::string>) {
        ReadString(value, out, ctx);
    } else if constexpr (std::is_same_v<V, Engine::Vector2> || std::is_same_v<V, Engine::Vector3> ||
                         std::is_same_v<V, Engine::Vector4>) {
        ReadFloats(value, &out[0], V::length(), ctx);
    } else if constexpr (std::is_same_v<V, Engine::Quaternion>) {
        ReadQuaternion(value, out, ctx);
    } else if constexpr (IsVector<V>::value) {
        if (!value.is_array()) {
            ctx.Fail(std::string("expected an array, got ") + TypeName(value));
        }
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            ctx.At(i, [&] { Read(value[i], out[i], ctx); });
        }
    } else if constexpr (IsRef<V>::value) {
        using Target = std::remove_reference_t<decltype(*std::declval<V>().Get())>;
        out = nullptr;
        if (value.is_null()) {
            return;
        }
        std::string path;
        ReadString(value, path, ctx);
        V* field = &out;
        ctx.Defer([field, path, &ctx](const ReadContext::PathLookup& lookup) {
            Engine::GameObject* object = LookupPath(path, lookup, ctx);
            if constexpr (std::is_same_v<Target, Engine::GameObject>) {
                *field = object;
            } else {
                Target* component = object->GetComponent<Target>();
                if (!component) {
                    ctx.Fail("object at path '" + path + "' has no component of the referenced type");
                }
                *field = component;
            }
        });
    } else if constexpr (IsShared<V>::value) {
        using Asset = typename V::element_type;
        out = std::static_pointer_cast<Asset>(ReadAsset(value, std::type_index(typeid(Asset)), ctx));
    } else {
        static_assert(sizeof(V) == 0, "this field type can't be read from JSON");
    }
}

} // namespace FieldReader

} // namespace Framework
