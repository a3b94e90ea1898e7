#include "engine/render/Texture.h"
#include "engine/render/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::vector<uint8_t> PngBytes(int width, int height) {
    const auto path = std::filesystem::temp_directory_path() / "quarn-texture-test.png";
    EXPECT_TRUE(Engine::WritePng(path.string(), std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200),
                                 width, height));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Textures are PNGs of at most 4096 pixels a side; anything else is refused before decoding.
TEST(TextureTest, OnlyPngsWithinThePhoneTextureLimitLoad) {
    const auto fits = PngBytes(4096, 1);
    const auto texture = Engine::Texture::LoadFromMemory(fits.data(), fits.size(), "Fits");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4096);
    const auto wide = PngBytes(4097, 1);
    EXPECT_EQ(Engine::Texture::LoadFromMemory(wide.data(), wide.size(), "Wide"), nullptr);
    // A 1x1 Windows bitmap: a format the game never ships.
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40,  0, 0, 0, 1, 0,
                                      0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,   0, 0, 0, 0, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 255, 0, 0, 0};
    EXPECT_EQ(Engine::Texture::LoadFromMemory(bmp.data(), bmp.size(), "Bitmap"), nullptr);
}

} // namespace
