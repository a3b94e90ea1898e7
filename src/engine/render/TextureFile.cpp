#include "engine/render/TextureFile.h"

#include "engine/core/LittleEndian.h"

#include <array>
#include <cstring>
#include <stb_image.h>

namespace Engine {

namespace {

constexpr std::array<uint8_t, 4> TEXTURE_MAGIC = {'Q', 'T', 'E', 'X'};
constexpr size_t HEADER_SIZE = 20;

struct Header {
    uint32_t version = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t streamLength = 0;
};

// The size test comes before the field reads, which reach up to byte 20. Fields may already be
// filled in when this returns false, so callers use them only on true.
bool ReadHeader(const uint8_t* data, size_t size, Header& header) {
    if (!TextureFile::IsTextureFile(data, size) || size < HEADER_SIZE) {
        return false;
    }
    header.version = LittleEndian::Read<uint32_t>(data + 4);
    header.width = LittleEndian::Read<uint32_t>(data + 8);
    header.height = LittleEndian::Read<uint32_t>(data + 12);
    header.streamLength = LittleEndian::Read<uint32_t>(data + 16);
    // The subtraction cannot wrap because size is at least HEADER_SIZE here. A 100-byte file may
    // declare a stream of up to 80 bytes; surplus bytes after the stream are accepted.
    return header.version == TextureFile::VERSION && header.width >= 1 && header.height >= 1 &&
           header.width <= TextureFile::MAX_SIDE && header.height <= TextureFile::MAX_SIDE &&
           header.streamLength <= size - HEADER_SIZE;
}

} // namespace

bool TextureFile::IsTextureFile(const uint8_t* data, size_t size) {
    return size >= TEXTURE_MAGIC.size() && std::memcmp(data, TEXTURE_MAGIC.data(), TEXTURE_MAGIC.size()) == 0;
}

bool TextureFile::ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
    Header header;
    if (!ReadHeader(data, size, header)) {
        return false;
    }
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    return true;
}

bool TextureFile::DecodeBottomUp(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    Header header;
    if (!ReadHeader(data, size, header)) {
        return false;
    }
    // With both sides at most 4096 this is at most 67,108,864, which fits the int that stb_image
    // takes.
    const size_t length = static_cast<size_t>(header.width) * header.height * 4;
    out.resize(length);
    // The whole image must come out of the stream: a short one is a broken file.
    const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(length),
                                            reinterpret_cast<const char*>(data + HEADER_SIZE),
                                            static_cast<int>(header.streamLength));
    // stb_image returns -1 on failure, including a stream that inflates past the buffer, so this
    // test covers that too. On false, `out` stays resized with unspecified contents.
    return got == static_cast<int>(length);
}

std::vector<uint8_t> TextureFile::Write(int width, int height, const std::vector<uint8_t>& topFirstPixels,
                                        const Deflate& deflate) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(bottomUp.data() + static_cast<size_t>(y) * row,
                    topFirstPixels.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    const std::vector<uint8_t> stream = deflate(bottomUp);
    std::vector<uint8_t> file(TEXTURE_MAGIC.begin(), TEXTURE_MAGIC.end());
    LittleEndian::Append<uint32_t>(file, VERSION);
    LittleEndian::Append<uint32_t>(file, static_cast<uint32_t>(width));
    LittleEndian::Append<uint32_t>(file, static_cast<uint32_t>(height));
    LittleEndian::Append<uint32_t>(file, static_cast<uint32_t>(stream.size()));
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

} // namespace Engine
