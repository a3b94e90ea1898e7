#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/TextureFile.h"

#include <cstring>
#include <stb_image.h>

namespace Engine {

namespace {

// Four bytes per pixel: 64 x 32 gives 8192. A negative side counts as 0, and the product is taken
// in size_t because int would overflow at sizes such as 30000 x 30000.
size_t ByteCount(int width, int height) {
    return static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
}

// Swaps the row order (top first <-> bottom first) of `from` into `to`.
void FlipRows(const uint8_t* from, int width, int height, std::vector<uint8_t>& to) {
    // For a 2 x 3 image a row is 8 bytes, and output row 0 comes from offset 16. `from` must not
    // point into `to`, which may move when resized.
    const size_t row = static_cast<size_t>(width) * 4;
    to.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(to.data() + static_cast<size_t>(y) * row,
                    from + static_cast<size_t>(height - 1 - y) * row, row);
    }
}

} // namespace

Texture::Texture(int width, int height, std::string name)
    : m_Name(std::move(name)), m_Width(width), m_Height(height), m_Pixels(ByteCount(width, height), 0) {}

Texture::Texture(EncodedImage encoded, int width, int height, std::string name)
    : m_Name(std::move(name)), m_Width(width), m_Height(height), m_Encoded(std::move(encoded)),
      m_Decoded(false) {}

void Texture::Resize(int width, int height) {
    m_Width = width;
    m_Height = height;
    m_Encoded.reset();
    m_Decoded = true;
    m_Pixels.assign(ByteCount(width, height), 0);
    MarkChanged();
}

// Once the encoded bytes are gone ReleasePixels does nothing, so written pixels can't be lost to a
// later decode.
std::vector<uint8_t>& Texture::Pixels() {
    Decode();
    m_Encoded.reset(); // whoever writes owns these pixels now
    return m_Pixels;
}

const std::vector<uint8_t>& Texture::Pixels() const {
    Decode();
    return m_Pixels;
}

void Texture::Decode() const {
    if (m_Decoded) {
        return;
    }
    // Set before the attempt, so a broken image is reported once and not on every access; after
    // ReleasePixels it is tried again.
    m_Decoded = true;
    const std::vector<uint8_t>& bytes = *m_Encoded;
    if (TextureFile::IsTextureFile(bytes.data(), bytes.size())) {
        std::vector<uint8_t> bottomUp;
        if (TextureFile::DecodeBottomUp(bytes.data(), bytes.size(), bottomUp)) {
            FlipRows(bottomUp.data(), m_Width, m_Height, m_Pixels);
            return;
        }
    } else {
        int w = 0;
        int h = 0;
        int channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        // A size that differs from the one read at load counts as broken too, since m_Pixels must
        // match m_Width and m_Height.
        if (pixels && w == m_Width && h == m_Height) {
            m_Pixels.assign(pixels, pixels + ByteCount(w, h));
            stbi_image_free(pixels);
            return;
        }
        stbi_image_free(pixels);
    }
    Log::Error("Can't decode image '{}': its data is broken; it shows as transparent", m_Name);
    m_Pixels.assign(ByteCount(m_Width, m_Height), 0);
}

// Image data that is still encoded and already stored bottom row first goes straight to `out`,
// which skips two flips and leaves m_Pixels unfilled. If that fails, Pixels() runs Decode, which
// logs the error and supplies transparent pixels.
void Texture::CopyRowsBottomUp(std::vector<uint8_t>& out) const {
    if (!m_Decoded && TextureFile::IsTextureFile(m_Encoded->data(), m_Encoded->size()) &&
        TextureFile::DecodeBottomUp(m_Encoded->data(), m_Encoded->size(), out)) {
        return;
    }
    FlipRows(Pixels().data(), m_Width, m_Height, out);
}

void Texture::ReleasePixels() const {
    if (m_Encoded && m_Decoded) {
        m_Decoded = false;
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity. References from Pixels() see an empty vector afterwards.
        std::vector<uint8_t>().swap(m_Pixels);
    }
}

// Reads only the size, so damage further into the data shows up later, in Decode, and not as a
// null result here.
std::shared_ptr<Texture> Texture::LoadEncoded(EncodedImage bytes, std::string name) {
    if (!bytes) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    if (TextureFile::IsTextureFile(bytes->data(), bytes->size())) {
        if (!TextureFile::ReadSize(bytes->data(), bytes->size(), w, h)) {
            return nullptr;
        }
    } else {
        int channels = 0;
        if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels)) {
            return nullptr;
        }
    }
    return std::shared_ptr<Texture>(new Texture(std::move(bytes), w, h, std::move(name)));
}

// Decodes at once and keeps no encoded copy: `data` is needed only during the call, broken data
// gives null, and ReleasePixels has no effect on the result.
std::shared_ptr<Texture> Texture::LoadFromMemory(const uint8_t* data, size_t size, std::string name) {
    if (TextureFile::IsTextureFile(data, size)) {
        int w = 0;
        int h = 0;
        std::vector<uint8_t> bottomUp;
        if (!TextureFile::ReadSize(data, size, w, h) || !TextureFile::DecodeBottomUp(data, size, bottomUp)) {
            return nullptr;
        }
        auto texture = std::make_shared<Texture>(w, h, std::move(name));
        FlipRows(bottomUp.data(), w, h, texture->m_Pixels);
        return texture;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, std::move(name));
    std::memcpy(texture->m_Pixels.data(), pixels, ByteCount(w, h));
    stbi_image_free(pixels);
    return texture;
}

// The path also becomes the texture's name. Asking stb for 4 channels makes the copy below fit
// whatever the file holds.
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
    std::memcpy(texture->m_Pixels.data(), pixels, ByteCount(w, h));
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto texture = std::make_shared<Texture>(1, 1, "solid");
    texture->m_Pixels = {r, g, b, a};
    return texture;
}

std::shared_ptr<Texture> Texture::Layered(std::vector<std::shared_ptr<const Texture>> layers,
                                          std::string name) {
    if (layers.empty() || !layers[0]) {
        Log::Error("texture array '{}' has no layers", name);
        return nullptr;
    }
    const Texture& first = *layers[0];
    for (const auto& layer : layers) {
        if (!layer || layer->GetWidth() != first.GetWidth() || layer->GetHeight() != first.GetHeight()) {
            Log::Error("texture array '{}': every layer must be {}x{}", name, first.GetWidth(),
                       first.GetHeight());
            return nullptr;
        }
    }
    // The layers hold the pixels; the array itself keeps none.
    auto texture = std::make_shared<Texture>(0, 0, std::move(name));
    texture->m_Width = first.GetWidth();
    texture->m_Height = first.GetHeight();
    texture->filter = first.filter;
    texture->wrap = first.wrap;
    texture->mipmaps = first.mipmaps;
    texture->layers = std::move(layers);
    return texture;
}

} // namespace Engine
