#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// Bytes of an encoded image (PNG or a texture file), shared with whoever read them.
using EncodedImage = std::shared_ptr<const std::vector<uint8_t>>;

// An RGBA8 image (row 0 is the top row). Render backends upload it on first use and again
// whenever its version changes; a render target is drawn into by a camera.
// A texture loaded from an encoded image keeps only those bytes until something asks for its
// pixels: the headless game never decodes them, and after an upload the decoded copy is
// dropped again (the GPU has it, and a later reader decodes once more).
class Texture {
public:
    Texture(int width, int height, std::string name = {});
    virtual ~Texture() = default;

    // Reads a PNG (or any format stb_image knows); null with an error logged when it can't.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // Decodes an image (PNG or texture file) held in memory; null when the bytes are not one.
    static std::shared_ptr<Texture> LoadFromMemory(const uint8_t* data, size_t size, std::string name = {});
    // A texture of a PNG or texture file whose pixels are decoded when first needed. Only the
    // header is read here; null when it is not an image of an accepted size.
    static std::shared_ptr<Texture> LoadEncoded(EncodedImage bytes, std::string name = {});
    // A 1x1 texture of one colour.
    static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // A texture array of these images, layer 0 first, sampled with the first one's filter, wrap and
    // mipmaps; null with an error logged when there are none or their sizes differ.
    static std::shared_ptr<Texture> Layered(std::vector<std::shared_ptr<const Texture>> layers,
                                            std::string name = {});

    const std::string& GetName() const { return m_Name; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // width * height * 4 bytes, RGBA, decoded now if they are still encoded. Writing through
    // the non-const form makes these pixels the texture's own (they are never dropped).
    std::vector<uint8_t>& Pixels();
    const std::vector<uint8_t>& Pixels() const;
    // True when the pixels are decoded in memory.
    bool HasPixelsInMemory() const { return !m_Encoded || m_Decoded; }
    // The rows bottom first, as the GPU takes them, into `out` (resized): straight from a
    // texture file, without keeping a decoded copy.
    void CopyRowsBottomUp(std::vector<uint8_t>& out) const;
    // Drops the decoded pixels when the encoded image can give them again (after an upload).
    void ReleasePixels() const;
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
    // The layers of a texture array (see Layered); empty for a plain image.
    std::vector<std::shared_ptr<const Texture>> layers;

    // Owned by the active render backend (for example a GL texture name); 0 until uploaded.
    mutable uint32_t backendHandle = 0;
    mutable uint64_t backendVersion = 0;

private:
    Texture(EncodedImage encoded, int width, int height, std::string name);
    // Fills m_Pixels from m_Encoded (transparent black, with an error logged, when it fails).
    void Decode() const;

    std::string m_Name;
    int m_Width;
    int m_Height;
    mutable std::vector<uint8_t> m_Pixels;
    EncodedImage m_Encoded;        // null once the pixels are the only copy
    mutable bool m_Decoded = true; // m_Pixels holds the image
    uint64_t m_Version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
