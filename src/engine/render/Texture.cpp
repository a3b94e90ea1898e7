#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <cstring>
#include <stb_image.h>

namespace Engine {

Texture::Texture(int width, int height, std::string name)
    : m_Name(std::move(name)), m_Width(width), m_Height(height),
      m_Pixels(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4,
               0) {}

void Texture::Resize(int width, int height) {
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    MarkChanged();
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const uint8_t* data, size_t size, std::string name) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, std::move(name));
    std::memcpy(texture->Pixels().data(), pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Can't read image '{}': {}", path,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, path);
    std::memcpy(texture->Pixels().data(), pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto texture = std::make_shared<Texture>(1, 1, "solid");
    texture->Pixels() = {r, g, b, a};
    return texture;
}

} // namespace Engine
