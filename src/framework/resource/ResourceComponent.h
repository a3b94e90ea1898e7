#pragma once

#include "engine/core/Component.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/resource/PackageFile.h"
#include "framework/resource/ResourceMode.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

// The resource manager: reads named assets ("Assets/Game/...") from the asset root, as loose
// files (editor mode) or out of the pack file (package mode, after InitResources).
// Loads are asynchronous: each completes in a later frame, on the main thread, the highest
// priority first (equal priorities in request order). A name that would leave the asset root
// is refused through the failure callback. With a current variant set ("en-us"), an asset
// "Foo.prefab" is read from "Foo.en-us.prefab" when that file exists.
class ResourceComponent : public Engine::Component {
public:
    ResourceComponent() = default;
    ~ResourceComponent() override;

    // A fresh manager with the same settings and nothing loaded or pending.
    std::unique_ptr<Engine::Component> Clone() const override;

    // The folder that holds "Game/" (it stands for the "Assets/" prefix of asset names).
    void SetAssetRoot(std::filesystem::path root) { m_AssetRoot = std::move(root); }
    const std::filesystem::path& GetAssetRoot() const { return m_AssetRoot; }
    // The pack file read in package mode.
    void SetPackagePath(std::filesystem::path path) { m_PackagePath = std::move(path); }
    const std::filesystem::path& GetPackagePath() const { return m_PackagePath; }
    void SetResourceMode(ResourceMode mode) { m_Mode = mode; }
    ResourceMode GetResourceMode() const { return m_Mode; }
    // The resource variant ("zh-cn", "en-us"...); empty for none.
    void SetCurrentVariant(std::string variant) { m_Variant = std::move(variant); }
    const std::string& GetCurrentVariant() const { return m_Variant; }
    // How many loads may complete in one frame (at least 1).
    void SetMaxLoadsPerFrame(int count) { m_MaxLoadsPerFrame = count < 1 ? 1 : count; }

    // Prepares package mode: opens the pack file and reads its index in a later frame, then
    // calls `complete`, or `failure` with the reason. In editor mode it just completes.
    void InitResources(std::function<void()> complete, std::function<void(const std::string&)> failure = {});
    // True once InitResources completed (always true in editor mode).
    bool IsResourcesReady() const;

    // Starts an asynchronous load of `assetName`; exactly one of the callbacks runs later.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                   const void* userData = nullptr);
    // Reads an asset at once (tools and tests). Null with `error` filled in on failure.
    AssetBytes ReadAssetBytes(const std::string& assetName, std::string* error);
    // True when the asset can be read (the name is valid and the file exists).
    bool HasAsset(const std::string& assetName) const;
    // The loose file an asset is read from (variant applied); empty in package mode and for a
    // name that is refused.
    std::filesystem::path LooseFile(const std::string& assetName) const;
    // Loads requested but not completed yet.
    size_t GetLoadingCount() const { return m_Pending.size(); }
    // Forgets the cached bytes and made assets of everything read so far.
    void ClearCache() {
        m_Cache.clear();
        m_MadeAssets.clear();
    }
    // An asset already made from its file (a mesh, a texture) that something still holds, or
    // null: a second tree that names the same file shares it instead of decoding it again.
    std::shared_ptr<void> FindMadeAsset(std::type_index type, const std::string& assetName) const;
    // Remembers `asset` for FindMadeAsset while its holders keep it alive.
    void KeepMadeAsset(std::type_index type, const std::string& assetName,
                       const std::shared_ptr<void>& asset);

    // Completes the loads that are due this frame.
    void Update() override;

private:
    struct Request {
        std::string assetName;
        int priority = 0;
        uint64_t sequence = 0;
        int64_t frame = 0;
        double startTime = 0;
        LoadAssetCallbacks callbacks;
        const void* userData = nullptr;
    };

    // The relative path the asset is read from (variant applied), or empty with `error`.
    std::string Resolve(const std::string& assetName, std::string* error) const;
    bool Exists(const std::string& relativePath) const;
    void Complete(Request& request);
    void FinishInit();

    std::filesystem::path m_AssetRoot;
    std::filesystem::path m_PackagePath;
    ResourceMode m_Mode = ResourceMode::Editor;
    std::string m_Variant;
    int m_MaxLoadsPerFrame = 64;

    PackageFile m_Package;
    bool m_PackageReady = false;
    bool m_InitPending = false;
    int64_t m_InitFrame = 0;
    std::function<void()> m_InitComplete;
    std::function<void(const std::string&)> m_InitFailure;

    std::vector<Request> m_Pending;
    uint64_t m_NextSequence = 0;
    // By relative path read. Weak: bytes live as long as a load or a lazily decoded texture
    // holds them, not for the whole run.
    std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>> m_Cache;
    // By type, variant and asset name.
    std::map<std::string, std::weak_ptr<void>> m_MadeAssets;
};

} // namespace Framework
