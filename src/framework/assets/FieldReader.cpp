/*
 * Converts JSON values into C++ values for the templated Read in the header, with one function for
 * each basic kind. A value of the wrong kind ends in ctx.Fail, and the code after such a call
 * counts on it not returning. ReadAsset does the largest job: it turns a name into a shared object
 * by trying the read context, the built-in assets, the resource component's kept assets and
 * finally the file, in that order.
 */
#include "framework/assets/FieldReader.h"

#include "framework/assets/ComponentRegistry.h"
#include "framework/resource/ResourceComponent.h"

namespace Framework::FieldReader {

const char* TypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    // A float is not taken for an integer even when it is whole, so an integer field given 1.0
    // fails with "expected an integer, got a number".
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    default:
        return "an unsupported value";
    }
}

void ReadBool(const Json& value, bool& out, ReadContext& ctx) {
    if (!value.is_boolean()) {
        ctx.Fail(std::string("expected a boolean, got ") + TypeName(value));
    }
    out = value.get<bool>();
}

void ReadInt64(const Json& value, int64_t& out, ReadContext& ctx) {
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return;
    }
    if (value.is_number_unsigned()) {
        ctx.Fail("integer is out of range");
    }
    ctx.Fail(std::string("expected an integer, got ") + TypeName(value));
}

void ReadDouble(const Json& value, double& out, ReadContext& ctx) {
    if (!value.is_number()) {
        ctx.Fail(std::string("expected a number, got ") + TypeName(value));
    }
    out = value.get<double>();
}

void ReadString(const Json& value, std::string& out, ReadContext& ctx) {
    if (!value.is_string()) {
        ctx.Fail(std::string("expected a string, got ") + TypeName(value));
    }
    out = value.get<std::string>();
}

void ReadFloats(const Json& value, float* out, size_t count, ReadContext& ctx) {
    // The length is checked before anything is written, so out needs room for exactly count floats
    // in a row.
    if (!value.is_array() || value.size() != count) {
        ctx.Fail(
            "expected an array of " + std::to_string(count) + " numbers, got " +
            (value.is_array() ? std::to_string(value.size()) + " values" : std::string(TypeName(value))));
    }
    for (size_t i = 0; i < count; ++i) {
        double d = 0;
        ctx.At(i, [&] { ReadDouble(value[i], d, ctx); });
        out[i] = static_cast<float>(d);
    }
}

void ReadQuaternion(const Json& value, Engine::Quaternion& out, ReadContext& ctx) {
    if (value.is_array() && value.size() == 4) {
        float q[4];
        ReadFloats(value, q, 4, ctx);
        // The JSON lists w last while the constructor takes it first: [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0), which is no rotation.
        out = Engine::Quaternion(q[3], q[0], q[1], q[2]);
        return;
    }
    if (!value.is_array() || value.size() != 3) {
        ctx.Fail("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }
    Engine::Vector3 euler;
    ReadFloats(value, &euler[0], 3, ctx);
    out = Engine::Math::EulerToQuaternion(euler);
}

std::shared_ptr<void> ReadAsset(const Json& value, std::type_index type, ReadContext& ctx) {
    // Null leaves the field without an asset and is not a failure.
    if (value.is_null()) {
        return nullptr;
    }
    std::string name;
    ReadString(value, name, ctx);
    // This covers unshared assets too, so fields read in one context that name the same asset hold
    // the same object.
    if (auto kept = ctx.FindAsset(type, name)) {
        return kept;
    }
    const bool shared = ctx.GetRegistry().IsSharedAssetType(type);
    if (std::shared_ptr<void> builtin = ctx.GetRegistry().FindBuiltinAsset(type, name)) {
        // One built-in mesh for every tree, as for meshes from files: renderers of the same
        // mesh and material then share their draws.
        if (shared && ctx.GetResource()) {
            if (auto made = ctx.GetResource()->FindMadeAsset(type, name)) {
                builtin = std::move(made);
            } else {
                ctx.GetResource()->KeepMadeAsset(type, name, builtin);
            }
        }
        ctx.KeepAsset(type, name, builtin);
        return builtin;
    }
    const auto* loader = ctx.GetRegistry().FindAssetLoader(type);
    if (!loader) {
        ctx.Fail("no loader is registered for this kind of asset");
    }
    if (!ctx.GetResource()) {
        ctx.Fail("asset '" + name + "' can't be read without a resource manager");
    }
    // "Models/Man.obj#ArmR" names one part of a file: the bytes are the file's, the loader
    // sees the whole name and picks the part.
    const std::string file = name.substr(0, name.find('#'));
    // Recorded before the kept assets are searched, so the file counts as a dependency even when
    // its bytes aren't read again. Built-in assets return earlier and add none.
    ctx.AddDependency(file);
    if (shared) {
        if (auto made = ctx.GetResource()->FindMadeAsset(type, name)) {
            ctx.KeepAsset(type, name, made);
            return made;
        }
    }
    std::string error;
    AssetBytes bytes = ctx.GetResource()->ReadAssetBytes(file, &error);
    if (!bytes) {
        ctx.Fail(error);
    }
    std::shared_ptr<void> asset = (*loader)(name, *bytes, ctx);
    if (!asset) {
        ctx.Fail("asset '" + name + "' could not be decoded");
    }
    // Kept under the full name, so "Man.obj#ArmR" and "Man.obj#ArmL" are separate assets although
    // their bytes come from one file.
    ctx.KeepAsset(type, name, asset);
    if (shared) {
        ctx.GetResource()->KeepMadeAsset(type, name, asset);
    }
    return asset;
}

// Ref fields call this once the tree is complete, and they use the result without a null check of
// their own.
Engine::GameObject* LookupPath(const std::string& path, const ReadContext::PathLookup& lookup,
                               ReadContext& ctx) {
    Engine::GameObject* object = lookup(path);
    if (!object) {
        ctx.Fail("no object at path '" + path + "'");
    }
    return object;
}

} // namespace Framework::FieldReader
