#include "framework/assets/EngineComponents.h"

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/TextAsset.h"

namespace Framework {

namespace {

void RegisterTransform(ComponentRegistry& registry) {
    using Engine::Transform;
    using Engine::Vector3;
    registry.Register<Transform>("Transform")
        .Property<Vector3>("position", [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
        .Property<Engine::Quaternion>(
            "rotation", [](Transform& t, const Engine::Quaternion& q) { t.SetLocalRotation(q); })
        .Property<Vector3>("scale", [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

void RegisterTextures(ComponentRegistry& registry) {
    registry.RegisterAssetType<Engine::Texture>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext&) {
            return Engine::Texture::LoadFromMemory(bytes.data(), bytes.size(), name);
        });
}

void RegisterTextAssets(ComponentRegistry& registry) {
    registry.RegisterAssetType<TextAsset>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext&) {
            return std::make_shared<TextAsset>(TextAsset{name, std::string(bytes.begin(), bytes.end())});
        });
}

} // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterTransform(registry);
    RegisterTextures(registry);
    RegisterTextAssets(registry);
}

} // namespace Framework
