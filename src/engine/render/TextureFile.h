#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// The texture file of the asset pack: an image stored the way the GPU takes it, so loading
// it is one inflate straight into the upload buffer (no PNG filters, no row flip).
// Layout (little endian): "QTEX", version u32, width u32, height u32, stream length u32, then
// a zlib stream of width * height * 4 bytes: RGBA8 rows, the bottom row first.
class TextureFile {
public:
    static constexpr uint32_t VERSION = 1;
    // Same limit as for PNGs: a phone's texture size, and a bound on what a file can ask for.
    static constexpr int MAX_SIDE = 4096;
    // Turns raw bytes into a zlib stream (the pack tool brings the compressor).
    using Deflate = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& raw)>;

    // True when the bytes start like a texture file.
    static bool IsTextureFile(const uint8_t* data, size_t size);
    // The image size from the header; false when the header is broken or the size not allowed.
    static bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);
    // The rows bottom first into `out`; false when the file is broken.
    static bool DecodeBottomUp(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
    // The texture file of an image given top row first, as textures hold it.
    static std::vector<uint8_t> Write(int width, int height, const std::vector<uint8_t>& topFirstPixels,
                                      const Deflate& deflate);
};

} // namespace Engine
