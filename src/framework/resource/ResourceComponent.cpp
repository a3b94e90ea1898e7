#include "framework/resource/ResourceComponent.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/resource/AssetName.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace Framework {

ResourceComponent::~ResourceComponent() = default;

// The opened pack isn't carried over, so a clone in package mode needs its own InitResources
// before it can read.
std::unique_ptr<Engine::Component> ResourceComponent::Clone() const {
    auto copy = std::make_unique<ResourceComponent>();
    copy->m_AssetRoot = m_AssetRoot;
    copy->m_PackagePath = m_PackagePath;
    copy->m_Mode = m_Mode;
    copy->m_Variant = m_Variant;
    copy->m_MaxLoadsPerFrame = m_MaxLoadsPerFrame;
    return copy;
}

void ResourceComponent::InitResources(std::function<void()> complete,
                                      std::function<void(const std::string&)> failure) {
    // A second call before Update has finished the first replaces both callbacks and restarts the
    // wait.
    m_InitPending = true;
    m_InitFrame = Engine::Time::GetFrameCount();
    m_InitComplete = std::move(complete);
    m_InitFailure = std::move(failure);
}

bool ResourceComponent::IsResourcesReady() const {
    return m_Mode == ResourceMode::Editor || m_PackageReady;
}

void ResourceComponent::FinishInit() {
    // State is cleared and the callbacks moved out before either runs, so a callback may call
    // InitResources again without its new request being wiped.
    m_InitPending = false;
    auto complete = std::move(m_InitComplete);
    auto failure = std::move(m_InitFailure);
    if (m_Mode == ResourceMode::Package) {
        std::string error;
        m_PackageReady = m_Package.Open(m_PackagePath, &error);
        if (!m_PackageReady) {
            Engine::Log::Error("Init resources failure: {}", error);
            if (failure) {
                failure(error);
            }
            return;
        }
    }
    if (complete) {
        complete();
    }
}

std::string ResourceComponent::Resolve(const std::string& assetName, std::string* error) const {
    std::string relative = AssetName::ToRelativePath(assetName, error);
    // An empty path is the sign of a refused name, here and for the callers of Resolve.
    if (relative.empty()) {
        return {};
    }
    // The variant is applied when the asset is read, not when it was requested, so a change of
    // variant also affects loads still queued. Without a variant file the plain path is used.
    if (!m_Variant.empty()) {
        std::string variantName = AssetName::WithVariant(relative, m_Variant);
        if (Exists(variantName)) {
            return variantName;
        }
    }
    return relative;
}

bool ResourceComponent::Exists(const std::string& relativePath) const {
    if (m_Mode == ResourceMode::Package) {
        // Before the pack is open nothing exists in package mode, so Resolve falls back to the
        // plain path.
        return m_PackageReady && m_Package.Contains(relativePath);
    }
    std::error_code ec;
    // With the error_code form a path that can't be examined counts as absent instead of throwing.
    return std::filesystem::is_regular_file(m_AssetRoot / relativePath, ec);
}

bool ResourceComponent::HasAsset(const std::string& assetName) const {
    std::string relative = Resolve(assetName, nullptr);
    return !relative.empty() && Exists(relative);
}

std::filesystem::path ResourceComponent::LooseFile(const std::string& assetName) const {
    if (m_Mode != ResourceMode::Editor) {
        return {};
    }
    const std::string relative = Resolve(assetName, nullptr);
    return relative.empty() ? std::filesystem::path() : m_AssetRoot / relative;
}

AssetBytes ResourceComponent::ReadAssetBytes(const std::string& assetName, std::string* error) {
    const std::string relative = Resolve(assetName, error);
    if (relative.empty()) {
        return nullptr;
    }
    // The key is the resolved path, so a variant and its plain file have separate entries. An
    // expired entry falls through to a fresh read, which overwrites it below.
    if (auto it = m_Cache.find(relative); it != m_Cache.end()) {
        if (AssetBytes alive = it->second.lock()) {
            return alive;
        }
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (m_Mode == ResourceMode::Package) {
        if (!m_PackageReady) {
            if (error) {
                *error = fmt::format("Can not load asset '{}': resources are not initialised.", assetName);
            }
            return nullptr;
        }
        std::string readError;
        if (!m_Package.Read(relative, *bytes, &readError)) {
            if (error) {
                *error = fmt::format("Can not load asset '{}': {}", assetName, readError);
            }
            return nullptr;
        }
    } else {
        const std::filesystem::path path = m_AssetRoot / relative;
        std::error_code ec;
        std::ifstream in(path, std::ios::binary);
        // The regular-file test matters because some platforms let a stream open a directory.
        if (!std::filesystem::is_regular_file(path, ec) || !in) {
            if (error) {
                *error =
                    fmt::format("Can not load asset '{}': file '{}' not found.", assetName, path.string());
            }
            return nullptr;
        }
        if (!Engine::ReadWholeStream(in, *bytes)) {
            if (error) {
                *error =
                    fmt::format("Can not load asset '{}': reading '{}' failed.", assetName, path.string());
            }
            return nullptr;
        }
    }
    // The pointer becomes one to const bytes, since every holder shares the same buffer. The cache
    // keeps only a weak reference, so the returned pointer is what keeps them alive.
    AssetBytes shared = std::move(bytes);
    m_Cache[relative] = shared;
    return shared;
}

namespace {

// The variant is part of the key so that an asset made under "en-us" isn't handed out after
// switching to "zh-cn"; the type keeps apart different things made from one file.
std::string MadeAssetKey(std::type_index type, const std::string& variant, const std::string& assetName) {
    return std::string(type.name()) + '|' + variant + '|' + assetName;
}

} // namespace

std::shared_ptr<void> ResourceComponent::FindMadeAsset(std::type_index type,
                                                       const std::string& assetName) const {
    auto it = m_MadeAssets.find(MadeAssetKey(type, m_Variant, assetName));
    // The result has lost its type, so the caller must cast it back to the one it passed as
    // `type`.
    return it == m_MadeAssets.end() ? nullptr : it->second.lock();
}

void ResourceComponent::KeepMadeAsset(std::type_index type, const std::string& assetName,
                                      const std::shared_ptr<void>& asset) {
    m_MadeAssets[MadeAssetKey(type, m_Variant, assetName)] = asset;
}

void ResourceComponent::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                  const void* userData) {
    Request request;
    request.assetName = assetName;
    request.priority = priority;
    // Breaks ties between equal priorities, because std::sort doesn't keep the order of equal
    // elements.
    request.sequence = m_NextSequence++;
    request.frame = Engine::Time::GetFrameCount();
    request.startTime = Engine::Time::GetRealtimeSinceStartup();
    request.callbacks = std::move(callbacks);
    request.userData = userData;
    m_Pending.push_back(std::move(request));
}

// `request` lives in Update's local list, not in m_Pending, so it stays valid when a callback
// queues more loads.
void ResourceComponent::Complete(Request& request) {
    std::string error;
    AssetBytes bytes = ReadAssetBytes(request.assetName, &error);
    if (!bytes) {
        // An error goes to the log only when there is no failure callback to take it.
        if (request.callbacks.failure) {
            request.callbacks.failure(request.assetName, error, request.userData);
        } else {
            Engine::Log::Error("{}", error);
        }
        return;
    }
    if (request.callbacks.success) {
        const float duration =
            static_cast<float>(Engine::Time::GetRealtimeSinceStartup() - request.startTime);
        request.callbacks.success(request.assetName, std::move(bytes), duration, request.userData);
    }
}

void ResourceComponent::Update() {
    const int64_t frame = Engine::Time::GetFrameCount();
    // Strictly earlier: a call made in frame 10 finishes in frame 11 at the soonest, even if
    // Update has yet to run in frame 10.
    if (m_InitPending && m_InitFrame < frame) {
        FinishInit();
    }
    if (m_Pending.empty()) {
        return;
    }
    // Take out what is due (requested in an earlier frame) before calling anyone back: the
    // callbacks may start new loads, which then wait for the next frame.
    auto notDue = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                        [frame](const Request& r) { return r.frame >= frame; });
    // The partition put this frame's requests in front. In frame 7, requests from frames 7, 6 and
    // 5 leave the first in m_Pending and move the other two here.
    std::vector<Request> due(std::make_move_iterator(notDue), std::make_move_iterator(m_Pending.end()));
    m_Pending.erase(notDue, m_Pending.end());
    // Priorities 0, 5, 5 with sequences 0, 1, 2 complete in the order 1, 2, 0.
    std::sort(due.begin(), due.end(), [](const Request& a, const Request& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.sequence < b.sequence;
    });
    // With 100 due and a limit of 64, 64 complete now and 36 go back. Those are sorted again next
    // frame, so a newer request of higher priority can overtake them.
    const size_t count = std::min(due.size(), static_cast<size_t>(m_MaxLoadsPerFrame));
    // Those over the frame's budget go back and stay due for the next frame.
    m_Pending.insert(m_Pending.end(),
                     std::make_move_iterator(due.begin() + static_cast<std::ptrdiff_t>(count)),
                     std::make_move_iterator(due.end()));
    // Drops the tail, whose requests were just moved back into m_Pending.
    due.resize(count);
    for (Request& request : due) {
        Complete(request);
    }
}

} // namespace Framework
