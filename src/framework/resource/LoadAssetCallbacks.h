#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

// The bytes of one loaded asset, shared by every holder.
using AssetBytes = std::shared_ptr<const std::vector<uint8_t>>;

// What an asynchronous asset load reports back, on the main thread, in a later frame.
struct LoadAssetCallbacks {
    // The asset loaded: its bytes and the seconds it took from the request.
    std::function<void(const std::string& assetName, AssetBytes bytes, float duration, const void* userData)>
        success;
    // The asset could not be loaded: why, in words.
    std::function<void(const std::string& assetName, const std::string& errorMessage, const void* userData)>
        failure;
};

} // namespace Framework
