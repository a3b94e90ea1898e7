#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image in memory (row 0 is the top row). Render backends upload it on first use
// and again whenever its version changes; a render target is drawn into by a camera.
class Texture {
public:
    Texture(int width, int height, std::string name = {});
    virtual ~Texture() = default;

    // Reads a PNG (or any format stb_image knows); null with an error logged when it can't.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // Decodes an image held in memory; null when the bytes are not an image.
    static std::shared_ptr<Texture> LoadFromMemory(const uint8_t* data, size_t size, std::string name = {});
    // A 1x1 texture of one colour.
    static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    const std::string& GetName() const { return m_Name; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // width * height * 4 bytes, RGBA.
    std::vector<uint8_t>& Pixels() { return m_Pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    // Resizes (contents cleared to transparent black) and marks the texture changed.
    void Resize(int width, int height);
    // Call after writing Pixels(); backends re-upload.
    void MarkChanged() { ++m_Version; }
    uint64_t GetVersion() const { return m_Version; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
    // True for textures that a camera renders into (their pixels stay on the GPU).
    bool isRenderTarget = false;

    // Owned by the active render backend (for example a GL texture name); 0 until uploaded.
    mutable uint32_t backendHandle = 0;
    mutable uint64_t backendVersion = 0;

private:
    std::string m_Name;
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    uint64_t m_Version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
