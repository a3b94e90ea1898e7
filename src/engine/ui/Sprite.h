#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>

namespace Engine {

// A rectangle of a texture drawn by UI images.
struct Sprite {
    TexturePtr texture;
    // Pixels of the texture, origin at its bottom-left corner.
    Rect rect;
    // Nine-slice borders in pixels: left, bottom, right, top.
    Vector4 border{0, 0, 0, 0};
    std::string name;

    // A sprite covering the whole texture (null texture: null sprite).
    static std::shared_ptr<Sprite> FromTexture(const TexturePtr& texture,
                                               const Vector4& border = {0, 0, 0, 0});
};

using SpritePtr = std::shared_ptr<Sprite>;

inline std::shared_ptr<Sprite> Sprite::FromTexture(const TexturePtr& texture, const Vector4& border) {
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    sprite->border = border;
    sprite->name = texture->GetName();
    return sprite;
}

} // namespace Engine
