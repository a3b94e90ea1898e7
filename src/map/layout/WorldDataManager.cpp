#include "map/layout/WorldDataManager.h"

#include "data/worlds/WorldRange.h"
#include "engine/core/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "map/layout/ScriptableWorldJson.h"
#include "map/layout/WorldGenerator.h"

#include <fmt/format.h>

namespace Quarn {

WorldDataManager& WorldDataManager::Instance() {
    static WorldDataManager instance;
    return instance;
}

std::string WorldDataManager::GetWorldAssetName(int id) {
    return fmt::format("Assets/Game/WorldData/World{}.asset", id);
}

void WorldDataManager::LoadAllWorld(Framework::ResourceComponent& resource, int openWorld) {
    Framework::LoadAssetCallbacks callbacks;
    // The same callbacks serve every request, so the handlers tell layouts apart only by the asset
    // name passed back.
    callbacks.success = [this](const std::string& assetName, Framework::AssetBytes bytes, float,
                               const void*) {
        const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        OnLoadSuccess(assetName, text);
    };
    callbacks.failure = [this](const std::string& assetName, const std::string& errorMessage, const void*) {
        OnLoadFailure(assetName, errorMessage);
    };
    m_Error.clear();
    for (int n = 1; n <= openWorld; ++n) {
        const std::string name = GetWorldAssetName(n);
        // The flag goes in before the request: a callback that ran inside LoadAsset would
        // otherwise have its true overwritten. Layouts stored by an earlier call stay in `data`
        // until a new one replaces them.
        m_LoadedFlag[name] = false;
        resource.LoadAsset(name, 0, callbacks);
    }
}

void WorldDataManager::OnLoadSuccess(const std::string& assetName, const std::string& text) {
    ScriptableWorld world;
    std::string error;
    if (!ScriptableWorldJson::Parse(text, assetName, world, error)) {
        // Not a layout: treated like a failed load, so the boot never goes on with it.
        OnLoadFailure(assetName, error);
        return;
    }
    // Reached only after a successful parse, so a half-read layout never replaces a stored one.
    data[assetName] = std::move(world);
    m_LoadedFlag[assetName] = true;
}

void WorldDataManager::OnLoadFailure(const std::string&, const std::string& errorMessage) {
    Engine::Log::Error("Load WorldData Fail " + errorMessage);
    // The first failure is the one to show: later ones are often its consequences.
    if (m_Error.empty()) {
        m_Error = errorMessage;
    }
}

bool WorldDataManager::LoadComplete() const {
    for (const auto& [name, loaded] : m_LoadedFlag) {
        if (!loaded) {
            return false;
        }
    }
    return true;
}

bool WorldDataManager::HasWorldData(int id) const {
    return data.contains(GetWorldAssetName(id)) || Game::WorldRange::IsGenerated(id);
}

const ScriptableWorld* WorldDataManager::GetWorldData(int id) const {
    auto it = data.find(GetWorldAssetName(id));
    if (it == data.end() && Game::WorldRange::IsGenerated(id)) {
        auto made = generated.find(id);
        if (made == generated.end()) {
            made = generated.emplace(id, WorldGenerator::Generate(id)).first;
        }
        return &made->second;
    }
    if (it == data.end()) {
        Engine::Log::Error("World {} has no loaded layout ({})", id, GetWorldAssetName(id));
        return nullptr;
    }
    return &it->second;
}

void WorldDataManager::Reset() {
    m_Error.clear();
    m_LoadedFlag.clear();
    data.clear();
    generated.clear();
}

} // namespace Quarn
