/*
 * Turns an asset name into a sprite on the neighbouring image. SetURL records the name and sends
 * the request; the answer comes back through callbacks that first check that the loader still
 * exists. The bytes are then decoded into a texture, cut to icon size and shown, provided the name
 * is still the one last asked for.
 */
#include "ui/ImageLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/GameEntry.h"
#include "framework/resource/ResourceComponent.h"

#include <algorithm>

namespace Game {

namespace {
constexpr int LOAD_PRIORITY = 0;
}

void ImageLoader::SetURL(const std::string& value) {
    if (!hasCallbacks) {
        // These callbacks capture a bare this, so they must be called only through the guarded
        // pair below, which checks the loader first.
        callbacks.success = [this](const std::string& name, Framework::AssetBytes bytes, float duration,
                                   const void* userData) {
            OnAssetLoaded(name, std::move(bytes), duration, userData);
        };
        callbacks.failure = [this](const std::string& name, const std::string& error, const void* userData) {
            OnAssetLoadFail(name, error, userData);
        };
        hasCallbacks = true;
    }
    // Stored before the early return, so an empty name also makes answers still on their way
    // outdated. The image keeps the sprite it has.
    url = value;
    if (value.empty() || !Framework::GameEntry::Resource) {
        return;
    }
    // The resource manager answers in a later frame; this object may be gone by then.
    Engine::Ref<ImageLoader> self(this);
    Framework::LoadAssetCallbacks guarded;
    guarded.success = [self](const std::string& name, Framework::AssetBytes bytes, float duration,
                             const void* userData) {
        if (ImageLoader* loader = self.Get()) {
            loader->callbacks.success(name, std::move(bytes), duration, userData);
        }
    };
    guarded.failure = [self](const std::string& name, const std::string& error, const void* userData) {
        if (ImageLoader* loader = self.Get()) {
            loader->callbacks.failure(name, error, userData);
        }
    };
    Framework::GameEntry::Resource->LoadAsset(value, LOAD_PRIORITY, std::move(guarded));
}

void ImageLoader::OnAssetLoaded(const std::string& assetName, Framework::AssetBytes asset, float duration,
                                const void* userData) {
    (void)duration;
    (void)userData;
    // After requests for "a" and then "b", the answer for "a" no longer equals url and is dropped.
    if (assetName != url || !asset) {
        return;
    }
    auto texture = Engine::Texture::LoadFromMemory(asset->data(), asset->size(), assetName);
    if (!texture) {
        OnAssetLoadFail(assetName, "'" + assetName + "' is not an image", nullptr);
        return;
    }
    Engine::Log::Info(url + " " + texture->GetName());
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = texture;
    // A texture of 256 by 64 gives a rectangle of 100 by 64, so the cut never reaches past the
    // texture's edge.
    sprite->rect = {0, 0, std::min(ICON_SIZE, static_cast<float>(texture->GetWidth())),
                    std::min(ICON_SIZE, static_cast<float>(texture->GetHeight()))};
    sprite->name = assetName;
    if (Engine::Image* image = GetImage()) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

// Only logs, and does so for outdated requests too, since the name is not compared with url. The
// image is left as it was.
void ImageLoader::OnAssetLoadFail(const std::string& entityAssetName, const std::string& errorMessage,
                                  const void* userData) {
    (void)entityAssetName;
    (void)userData;
    Engine::Log::Error(errorMessage);
}

// An image that is not found is looked up again on the next call, so it may be added after the
// loader.
Engine::Image* ImageLoader::GetImage() {
    if (!_image) {
        _image = GetComponent<Engine::Image>();
    }
    return _image.Get();
}

} // namespace Game
