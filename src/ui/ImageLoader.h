#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/resource/LoadAssetCallbacks.h"

#include <string>

namespace Game {

// Loads a sprite by asset name into the image beside it. Only the answer to the latest
// request is shown: a slow load of an earlier name is dropped when it arrives.
class ImageLoader : public Engine::ComponentT<ImageLoader> {
public:
    bool WantsFrameCalls() const override { return false; }

    ImageLoader() = default;
    // A copy has its own callbacks and no request.
    ImageLoader(const ImageLoader& other) : Engine::ComponentT<ImageLoader>(other) {}

    // Asks the resource manager for `value` as a sprite (an empty name does nothing).
    void SetURL(const std::string& value);
    void OnAssetLoaded(const std::string& assetName, Framework::AssetBytes asset, float duration,
                       const void* userData);
    void OnAssetLoadFail(const std::string& entityAssetName, const std::string& errorMessage,
                         const void* userData);
    // The image beside the loader, found once.
    Engine::Image* GetImage();
    // The asset name last asked for.
    const std::string& GetURL() const { return url; }

    // Sprites are cut from this square of the texture (its lower-left corner), pivot in the middle.
    static constexpr float ICON_SIZE = 100;

private:
    std::string url;
    Framework::LoadAssetCallbacks callbacks;
    bool hasCallbacks = false;
    Engine::Ref<Engine::Image> _image;
};

} // namespace Game
